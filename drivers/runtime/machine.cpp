#include "drivers/runtime/machine.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "drivers/runtime/channel.h"
#include "drivers/runtime/contained_pc.h"
#include "drivers/runtime/emulator_process.h"
#include "drivers/runtime/wire_registers.h"

namespace drivers::runtime {

namespace {

// How long the contained process may take to answer a request between
// calls, and how long beyond a call's own budget before it counts as hung.
constexpr int ANSWER_MS = 30'000;
constexpr int64_t HUNG_SLACK_MS = 10'000;

// The program and the contained process take turns, never running at once:
// on one CPU each hands over to the other directly, where a wake-up across
// CPUs costs more than most services. The program's own thread is held
// there for the machine's life and let go after.
class OneCpu {
 public:
  OneCpu() {
    CPU_ZERO(&saved_);
    int cpu = sched_getcpu();
    if (cpu < 0 || sched_getaffinity(0, sizeof saved_, &saved_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    held_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneCpu() {
    if (held_) sched_setaffinity(0, sizeof saved_, &saved_);
  }
  OneCpu(const OneCpu&) = delete;
  OneCpu& operator=(const OneCpu&) = delete;

 private:
  cpu_set_t saved_;
  bool held_ = false;
};

}  // namespace

// The contained process and what is known of it on this side.
struct Machine::Link {
  // The registers as a call left them or a service sees them; memory is
  // the contained process's. A service reads from the window that came
  // with its request where it can, and its writes go back with its end;
  // anything else is asked over the channel, after the writes so far.
  struct RemoteRegisters : Registers {
    explicit RemoteRegisters(Link& l) : link(l) {}
    uint16_t get(Reg reg) const override { return values[static_cast<size_t>(reg)]; }
    void set(Reg reg, uint16_t value) override { values[static_cast<size_t>(reg)] = value; }
    bool read(uint32_t at, void* out, size_t len) const override {
      if (at >= window_at && len <= window.size() && at - window_at <= window.size() - len) {
        std::copy_n(window.begin() + (at - window_at), len, static_cast<uint8_t*>(out));
        return true;
      }
      return flush() && link.read(at, out, len);
    }
    bool write(uint32_t at, const void* bytes, size_t len) override {
      if (!serving) return link.write(at, bytes, len);
      if (at > EMULATED_MEMORY || len > EMULATED_MEMORY - at) return false;
      const auto* b = static_cast<const uint8_t*>(bytes);
      writes.u32(at).u32(static_cast<uint32_t>(len)).raw(b, len);
      for (size_t i = 0; i < len; ++i)
        if (at + i >= window_at && at + i - window_at < window.size()) window[at + i - window_at] = b[i];
      return true;
    }
    void add_waiting(int64_t ns) override { waited_ns += ns; }

    // Sends the writes held back, before a request that must see them.
    bool flush() const {
      Unpacker in(writes.bytes);
      bool ok = true;
      while (ok && in.left() >= 8) {
        uint32_t at = in.u32(), n = in.u32();
        std::vector<uint8_t> bytes(n);
        for (uint32_t i = 0; i < n; ++i) bytes[i] = in.u8();
        ok = in.ok() && link.write(at, bytes.data(), n);
      }
      writes.bytes.clear();
      return ok;
    }

    Link& link;
    std::array<uint16_t, WIRE_REGISTERS> values{};
    int64_t waited_ns = 0;
    bool serving = false;
    uint32_t window_at = 0;
    std::vector<uint8_t> window;
    mutable Packer writes;
  };

  Link(const ServiceTable& table, pid_t child, Channel::Shared* memory)
      : services(table), pid(child), shared(memory), channel(memory, Channel::Side::PROGRAM), regs(*this) {
    channel.set_alive(&Link::lives, this);
  }
  ~Link() {
    end();
    Channel::unmap(shared);
  }

  // The value services' values as they are now, for the contained process.
  void publish() {
    for (size_t i = 0; i < values.size(); ++i) channel.publish(i, values[i]->value());
  }
  // Their calls since the last look, added to their counts.
  void collect() {
    for (size_t i = 0; i < values.size(); ++i) {
      uint32_t now = channel.asked(i);
      *values[i]->asked += static_cast<int>(now - asked_seen[i]);
      asked_seen[i] = now;
    }
  }

  static bool lives(void* self) {
    Link& l = *static_cast<Link*>(self);
    if (l.pid <= 0) return false;
    l.publish();
    int status = 0;
    if (::waitpid(l.pid, &status, WNOHANG) != l.pid) {
      const uint64_t growth = CONTAINED_SANITIZED ? CONTAINED_MAX_GROWTH_SANITIZED : CONTAINED_MAX_GROWTH;
      if (resident(l.pid) <= l.resident_at_start + growth) return true;
      l.end();  // outgrew its memory, where no limit of its own holds it
      return false;
    }
    l.pid = -1;  // reaped
    ended(status);
    return false;
  }

  // The memory the process holds, in bytes (0 when it cannot be read).
  static uint64_t resident(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) return 0;
    unsigned long long size = 0, pages = 0;
    if (std::fscanf(f, "%llu %llu", &size, &pages) != 2) pages = 0;
    std::fclose(f);
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  }

  void end() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      int status = 0;
      ::waitpid(pid, &status, 0);
      pid = -1;
      ended(status);
    }
  }

  // The contained process only ever leaves by _exit(0) or a signal; a
  // status of its own is a sanitizer's report of a fault in our code, which
  // a build made for them must not pass over as the module's.
  static void ended(int status) {
    if (CONTAINED_SANITIZED && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "the contained emulator failed a sanitizer's check (status %d)\n", WEXITSTATUS(status));
      std::abort();
    }
  }

  // A request that the contained process answers with a bool (and, for a
  // read, bytes); a process that does not answer is ended.
  bool ask(Message type, const Packer& p, std::vector<uint8_t>* data = nullptr) {
    if (pid <= 0) return false;
    if (type != Message::WRITE && !send_held()) return false;
    Message got;
    std::vector<uint8_t> payload;
    if (!channel.send(type, p.bytes) || !channel.receive(&got, &payload, ANSWER_MS) || got != Message::ANSWER ||
        payload.empty()) {
      end();
      return false;
    }
    if (data != nullptr) data->assign(payload.begin() + 1, payload.end());
    return payload[0] == 1;
  }

  bool read(uint32_t at, void* out, size_t len) {
    if (len > EMULATED_MEMORY) return false;
    Packer p;
    p.u32(at).u32(static_cast<uint32_t>(len));
    std::vector<uint8_t> data;
    if (!ask(Message::READ, p, &data) || data.size() != len) return false;
    std::copy(data.begin(), data.end(), static_cast<uint8_t*>(out));
    return true;
  }

  // A write between calls goes with the next call, or before the next
  // other request; one within the PC cannot fail there.
  bool write(uint32_t at, const void* bytes, size_t len) {
    if (pid <= 0 || at > EMULATED_MEMORY || len > EMULATED_MEMORY - at) return false;
    held.u32(at).u32(static_cast<uint32_t>(len)).raw(bytes, len);
    return held.bytes.size() < MAX_MESSAGE / 2 || send_held();
  }

  bool send_held() {
    if (held.bytes.empty()) return true;
    Packer p;
    p.bytes.swap(held.bytes);
    return ask(Message::WRITE, p);
  }

  // A service the module asked for, served from the program's table.
  bool serve(Unpacker& in, std::exception_ptr* pending) {
    uint8_t interrupt = in.u8(), function = in.u8();
    for (size_t i = 0; i < WIRE_REGISTERS; ++i) regs.values[i] = in.u16();
    regs.window_at = in.u32();
    regs.window = in.rest();
    if (!in.ok()) return false;
    regs.waited_ns = 0;
    regs.writes.bytes.clear();
    regs.serving = true;
    const Service* service = services.find(interrupt, function);
    uint8_t served = static_cast<uint8_t>(Served::UNSUPPORTED);
    if (service != nullptr) {
      try {
        served = static_cast<uint8_t>(service->handler(regs));
      } catch (...) {
        *pending = std::current_exception();
        served = UINT8_MAX;
      }
    }
    regs.serving = false;
    regs.window.clear();
    if (pid <= 0) return false;  // the handler's memory requests found it gone
    Packer out;
    out.u8(served).u64(static_cast<uint64_t>(regs.waited_ns));
    pack_registers(out, regs);
    out.raw(regs.writes.bytes.data(), regs.writes.bytes.size());
    regs.writes.bytes.clear();
    return channel.send(Message::SERVED, out.bytes);
  }

  OneCpu cpu;  // before the fork, which the child inherits
  const ServiceTable& services;
  std::vector<const Service*> values;
  std::array<uint32_t, Channel::VALUE_SLOTS> asked_seen{};
  Packer held;  // writes for the next request: at, length, bytes
  uint64_t resident_at_start = 0;
  pid_t pid;
  Channel::Shared* shared;
  Channel channel;
  RemoteRegisters regs;
};

Machine::Machine(const ServiceTable& services) {
  const std::string program = find_emulator();
  int fd = -1;
  Channel::Shared* shared = Channel::make_shared(&fd);
  if (shared == nullptr) throw std::runtime_error("the emulator's process cannot be started");
  link_ = std::make_unique<Link>(services, -1, shared);
  pid_t pid = start_emulator(program, fd);
  ::close(fd);
  if (pid < 0) throw std::runtime_error("the emulator's process cannot be started");
  link_->pid = pid;
  static_assert(MAX_VALUE_SERVICES <= Channel::VALUE_SLOTS, "a slot for every value service");
  Packer table;
  Link& l = *link_;
  services.each([&table, &l](uint8_t interrupt, uint8_t function, const Service& service) {
    uint8_t slot = UINT8_MAX;
    if (service.value) {
      slot = static_cast<uint8_t>(l.values.size());
      l.values.push_back(&service);
    }
    table.u8(interrupt).u8(function).u8(service.waits == Waits::YES ? 1 : 0).u8(slot);
  });
  if (!link_->ask(Message::SERVICES, table)) throw std::runtime_error("the x86 emulator cannot be opened");
  link_->resident_at_start = Link::resident(pid);
}

Machine::~Machine() = default;

bool Machine::alive() const { return link_->pid > 0; }

bool Machine::load(uint16_t segment, const uint8_t* bytes, size_t len) {
  if (len > EMULATED_MEMORY) return false;
  Packer p;
  p.u16(segment).raw(bytes, len);
  return link_->ask(Message::LOAD, p);
}

bool Machine::host_routine(FarAddress at, uint8_t interrupt, uint8_t function) {
  Packer p;
  p.u16(at.segment).u16(at.offset).u8(interrupt).u8(function);
  return link_->ask(Message::ROUTINE, p);
}

bool Machine::read(uint32_t at, void* out, size_t len) const { return link_->read(at, out, len); }

bool Machine::write(uint32_t at, const void* bytes, size_t len) { return link_->write(at, bytes, len); }

const Registers& Machine::registers() const { return link_->regs; }

CallResult Machine::call(FarAddress entry, std::initializer_list<uint16_t> args, const CallFrame& frame,
                         Budget budget) {
  return run(entry, std::vector<uint16_t>(args), frame, budget, {{0, 0}, 0});
}

CallResult Machine::call(FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame,
                         Budget budget) {
  return run(entry, args, frame, budget, {{0, 0}, 0});
}

CallResult Machine::call_batch(FarAddress entry, const CallFrame& frame, Budget budget, BatchPoint point) {
  if (point.calls == 0) return {CallEnd::BAD_CALL, -1};
  return run(entry, {}, frame, budget, point);
}

CallResult Machine::run(FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame, Budget budget,
                        BatchPoint point) {
  Link& l = *link_;
  const CallResult crashed{CallEnd::CRASHED, -1};
  if (l.pid <= 0) return crashed;
  if (args.size() > MIN_STACK) return {CallEnd::BAD_CALL, -1};
  Packer p;
  p.u16(entry.segment).u16(entry.offset).u16(frame.data_segment).u16(frame.stack_segment).u32(frame.stack_top);
  p.u64(budget.instructions).u64(static_cast<uint64_t>(budget.host_ns));
  p.u16(point.at.segment).u16(point.at.offset).u32(point.calls).u8(counting_stores_ ? 1 : 0);
  p.u32(own_begin_).u32(own_end_);
  p.u16(static_cast<uint16_t>(args.size()));
  for (uint16_t a : args) p.u16(a);
  l.channel.set_begun(0);
  p.raw(l.held.bytes.data(), l.held.bytes.size());
  l.held.bytes.clear();
  l.publish();
  if (!l.channel.send(Message::CALL, p.bytes)) {
    l.end();
    return crashed;
  }
  // Between two messages the process runs module code, on the budget of
  // each call of the batch at most; well past that it has hung.
  const int64_t own_ms = std::max<int64_t>(budget.host_ns, 0) / 1'000'000 * (int64_t{point.calls} + 1);
  const int timeout = static_cast<int>(std::min<int64_t>(own_ms + HUNG_SLACK_MS, INT_MAX));
  std::exception_ptr pending;
  for (;;) {
    Message type;
    std::vector<uint8_t> payload;
    if (!l.channel.receive(&type, &payload, timeout)) break;
    Unpacker in(payload);
    if (type == Message::SERVICE) {
      if (!l.serve(in, &pending)) break;
      l.publish();
      continue;
    }
    if (type != Message::DONE) break;
    CallResult r = unpack_result(in);
    for (size_t i = 0; i < WIRE_REGISTERS; ++i) l.regs.values[i] = in.u16();
    l.collect();
    if (!in.ok() || r.end == CallEnd::CRASHED) break;
    if (!counting_) r.instructions = 0;
    if (pending) std::rethrow_exception(pending);
    return r;
  }
  l.collect();
  l.end();
  if (pending) std::rethrow_exception(pending);
  CallResult r = crashed;
  r.restarts = l.channel.begun();
  return r;
}

}  // namespace drivers::runtime
