#include "drivers/runtime/channel.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <new>

namespace drivers::runtime {

Packer& Packer::raw(const void* data, size_t len) {
  const auto* p = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), p, p + len);
  return *this;
}

uint8_t Unpacker::u8() {
  if (at_ >= bytes_.size()) {
    ok_ = false;
    return 0;
  }
  return bytes_[at_++];
}

uint16_t Unpacker::u16() {
  uint16_t lo = u8();
  return static_cast<uint16_t>(lo | u8() << 8);
}

uint32_t Unpacker::u32() {
  uint32_t lo = u16();
  return lo | uint32_t{u16()} << 16;
}

uint64_t Unpacker::u64() {
  uint64_t lo = u32();
  return lo | uint64_t{u32()} << 32;
}

std::vector<uint8_t> Unpacker::rest() {
  std::vector<uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.end());
  at_ = bytes_.size();
  return out;
}

namespace {

static_assert(std::atomic<uint32_t>::is_always_lock_free, "a word both processes change");

struct Box {
  std::atomic<uint32_t> full;
  std::atomic<uint32_t> sleepers;
  uint32_t len;
  uint8_t type;
  uint8_t data[MAX_MESSAGE];
};

// How long a waiting side looks before it sleeps, and how long it sleeps at
// a time before it asks whether the other side still lives.
constexpr int SPIN_ROUNDS = 100;
constexpr long SLEEP_SLICE_NS = 10'000'000;
constexpr int YIELD_US = 200;

void futex_wait(std::atomic<uint32_t>* word, uint32_t expected, long ns) {
  timespec t{0, ns};
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAIT, expected, &t, nullptr, 0);
}

void futex_wake(std::atomic<uint32_t>* word) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}


}  // namespace

struct Channel::Shared {
  std::atomic<uint32_t> values[VALUE_SLOTS];
  std::atomic<uint32_t> asked[VALUE_SLOTS];
  std::atomic<uint32_t> begun;
  Box to_contained;
  Box to_program;
};

void Channel::publish(size_t slot, uint16_t value) {
  if (shared_ != nullptr && slot < VALUE_SLOTS) shared_->values[slot].store(value, std::memory_order_relaxed);
}

uint16_t Channel::published(size_t slot) const {
  return shared_ != nullptr && slot < VALUE_SLOTS
             ? static_cast<uint16_t>(shared_->values[slot].load(std::memory_order_relaxed))
             : 0;
}

void Channel::note_asked(size_t slot) {
  if (shared_ != nullptr && slot < VALUE_SLOTS) shared_->asked[slot].fetch_add(1, std::memory_order_relaxed);
}

void Channel::set_begun(uint32_t calls) {
  if (shared_ != nullptr) shared_->begun.store(calls, std::memory_order_relaxed);
}

uint32_t Channel::begun() const { return shared_ != nullptr ? shared_->begun.load(std::memory_order_relaxed) : 0; }

uint32_t Channel::asked(size_t slot) const {
  return shared_ != nullptr && slot < VALUE_SLOTS ? shared_->asked[slot].load(std::memory_order_relaxed) : 0;
}

Channel::Shared* Channel::make_shared(int* fd) {
  // A memory file rather than an anonymous mapping: the emulator's program
  // is started afresh by exec, and takes the channel as a descriptor.
  *fd = memfd_create("corvid-channel", MFD_CLOEXEC);
  if (*fd < 0) return nullptr;
  if (ftruncate(*fd, sizeof(Shared)) != 0) {
    close(*fd);
    *fd = -1;
    return nullptr;
  }
  Shared* shared = map_shared(*fd);
  if (shared == nullptr) {
    close(*fd);
    *fd = -1;
  }
  // The fresh file is zero: both boxes empty.
  return shared;
}

Channel::Shared* Channel::map_shared(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) != sizeof(Shared)) return nullptr;
  void* p = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return p == MAP_FAILED ? nullptr : static_cast<Shared*>(p);
}

void Channel::unmap(Shared* shared) {
  if (shared != nullptr) munmap(shared, sizeof(Shared));
}

// Waits until `word` holds `want`; false when the deadline passes or the
// other side is gone.
static bool wait_for(std::atomic<uint32_t>& word, std::atomic<uint32_t>& sleepers, uint32_t want, int timeout_ms, bool (*alive)(void*), void* ctx,
                     bool* timed_out) {
  for (int i = 0; i < SPIN_ROUNDS; ++i) {
    // No PAUSE: under a hypervisor it can give the CPU away, which is the
    // sleep this look is to save.
    if (word.load(std::memory_order_acquire) == want) return true;
  }
  using Clock = std::chrono::steady_clock;
  // The other side shares this CPU: giving it the CPU is the quickest way
  // to its answer, for as long as answers come quickly.
  const auto yielding = Clock::now() + std::chrono::microseconds(YIELD_US);
  while (Clock::now() < yielding) {
    if (word.load(std::memory_order_acquire) == want) return true;
    sched_yield();
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    uint32_t now = word.load(std::memory_order_acquire);
    if (now == want) return true;
    if (alive != nullptr && !alive(ctx)) return false;
    if (timeout_ms >= 0 && Clock::now() >= deadline) {
      *timed_out = true;
      return false;
    }
    // Told before the last look, so that the other side, which looks at
    // it after it fills the box, wakes this one.
    sleepers.fetch_add(1);
    if (word.load() == now) futex_wait(&word, now, SLEEP_SLICE_NS);
    sleepers.fetch_sub(1);
  }
}

bool Channel::send(Message type, const std::vector<uint8_t>& payload) {
  if (shared_ == nullptr || payload.size() > MAX_MESSAGE) return false;
  Box& box = side_ == Side::PROGRAM ? shared_->to_contained : shared_->to_program;
  bool late = false;
  if (!wait_for(box.full, box.sleepers, 0, 1000, alive_, alive_context_, &late)) return false;
  box.len = static_cast<uint32_t>(payload.size());
  box.type = static_cast<uint8_t>(type);
  if (!payload.empty()) std::memcpy(box.data, payload.data(), payload.size());
  box.full.store(1);
  if (box.sleepers.load() > 0) futex_wake(&box.full);
  return true;
}

bool Channel::receive(Message* type, std::vector<uint8_t>* payload, int timeout_ms) {
  timed_out_ = false;
  if (shared_ == nullptr) return false;
  Box& box = side_ == Side::PROGRAM ? shared_->to_program : shared_->to_contained;
  if (!wait_for(box.full, box.sleepers, 1, timeout_ms, alive_, alive_context_, &timed_out_)) return false;
  // Read once: the other side could change the box under us.
  const uint32_t len = box.len;
  const uint8_t t = box.type;
  if (len > MAX_MESSAGE) return false;
  payload->resize(len);
  if (len > 0) std::memcpy(payload->data(), box.data, len);
  *type = static_cast<Message>(t);
  box.full.store(0);
  if (box.sleepers.load() > 0) futex_wake(&box.full);
  return true;
}

}  // namespace drivers::runtime
