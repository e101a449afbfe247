#include "drivers/runtime/channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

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

bool Channel::send(Message type, const std::vector<uint8_t>& payload) {
  if (payload.size() > MAX_MESSAGE) return false;
  Packer head;
  head.u32(static_cast<uint32_t>(payload.size())).u8(static_cast<uint8_t>(type));
  const std::vector<uint8_t>* parts[] = {&head.bytes, &payload};
  for (const std::vector<uint8_t>* part : parts) {
    size_t done = 0;
    while (done < part->size()) {
      ssize_t n = ::send(fd_, part->data() + done, part->size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
  }
  return true;
}

bool Channel::read_fully(void* out, size_t len, int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  auto* p = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < len) {
    if (timeout_ms >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd pfd{fd_, POLLIN, 0};
      int r = ::poll(&pfd, 1, static_cast<int>(std::max<long long>(left, 0)));
      if (r < 0 && errno == EINTR) continue;
      if (r == 0) {
        timed_out_ = true;
        return false;
      }
      if (r < 0) return false;
    }
    ssize_t n = ::read(fd_, p + done, len - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool Channel::receive(Message* type, std::vector<uint8_t>* payload, int timeout_ms) {
  timed_out_ = false;
  uint8_t head[5];
  if (!read_fully(head, sizeof head, timeout_ms)) return false;
  uint32_t len = uint32_t{head[0]} | uint32_t{head[1]} << 8 | uint32_t{head[2]} << 16 | uint32_t{head[3]} << 24;
  if (len > MAX_MESSAGE) return false;
  *type = static_cast<Message>(head[4]);
  payload->resize(len);
  return len == 0 || read_fully(payload->data(), len, timeout_ms);
}

}  // namespace drivers::runtime
