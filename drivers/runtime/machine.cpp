#include "drivers/runtime/machine.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <stdexcept>

#include "drivers/runtime/channel.h"
#include "drivers/runtime/contained_pc.h"
#include "drivers/runtime/wire_registers.h"

namespace drivers::runtime {

namespace {

// How long the contained process may take to answer a request between
// calls, and how long beyond a call's own budget before it counts as hung.
constexpr int ANSWER_MS = 30'000;
constexpr int64_t HUNG_SLACK_MS = 10'000;

}  // namespace

// The contained process and what is known of it on this side.
struct Machine::Link {
  // The registers as a call left them or a service sees them; memory is
  // the contained process's, reached over the channel.
  struct RemoteRegisters : Registers {
    explicit RemoteRegisters(Link& l) : link(l) {}
    uint16_t get(Reg reg) const override { return values[static_cast<size_t>(reg)]; }
    void set(Reg reg, uint16_t value) override { values[static_cast<size_t>(reg)] = value; }
    bool read(uint32_t at, void* out, size_t len) const override { return link.read(at, out, len); }
    bool write(uint32_t at, const void* bytes, size_t len) override { return link.write(at, bytes, len); }
    void add_waiting(int64_t ns) override { waited_ns += ns; }

    Link& link;
    std::array<uint16_t, WIRE_REGISTERS> values{};
    int64_t waited_ns = 0;
  };

  Link(const ServiceTable& table, pid_t child, int fd) : services(table), pid(child), channel(fd), regs(*this) {}
  ~Link() { end(); }

  void end() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      pid = -1;
    }
    if (channel.fd() >= 0) ::close(channel.fd());
    channel = Channel(-1);
  }

  // A request that the contained process answers with a bool (and, for a
  // read, bytes); a process that does not answer is ended.
  bool ask(Message type, const Packer& p, std::vector<uint8_t>* data = nullptr) {
    if (pid <= 0) return false;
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

  bool write(uint32_t at, const void* bytes, size_t len) {
    if (len > EMULATED_MEMORY) return false;
    Packer p;
    p.u32(at).raw(bytes, len);
    return ask(Message::WRITE, p);
  }

  // A service the module asked for, served from the program's table.
  bool serve(Unpacker& in, std::exception_ptr* pending) {
    uint8_t interrupt = in.u8(), function = in.u8();
    for (size_t i = 0; i < WIRE_REGISTERS; ++i) regs.values[i] = in.u16();
    if (!in.ok()) return false;
    regs.waited_ns = 0;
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
    if (pid <= 0) return false;  // the handler's memory requests found it gone
    Packer out;
    out.u8(served).u64(static_cast<uint64_t>(regs.waited_ns));
    pack_registers(out, regs);
    return channel.send(Message::SERVED, out.bytes);
  }

  const ServiceTable& services;
  pid_t pid;
  Channel channel;
  RemoteRegisters regs;
};

Machine::Machine(const ServiceTable& services) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
    throw std::runtime_error("the emulator's process cannot be started");
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw std::runtime_error("the emulator's process cannot be started");
  }
  if (pid == 0) {
    ::close(fds[0]);
    run_contained_pc(fds[1]);
  }
  ::close(fds[1]);
  link_ = std::make_unique<Link>(services, pid, fds[0]);
  Packer table;
  services.each([&table](uint8_t interrupt, uint8_t function, Waits waits) {
    table.u8(interrupt).u8(function).u8(waits == Waits::YES ? 1 : 0);
  });
  if (!link_->ask(Message::SERVICES, table)) throw std::runtime_error("the x86 emulator cannot be opened");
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
  p.u16(point.at.segment).u16(point.at.offset).u32(point.calls);
  for (uint16_t a : args) p.u16(a);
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
      continue;
    }
    if (type != Message::DONE) break;
    CallResult r = unpack_result(in);
    for (size_t i = 0; i < WIRE_REGISTERS; ++i) l.regs.values[i] = in.u16();
    if (!in.ok() || r.end == CallEnd::CRASHED) break;
    if (!counting_) r.instructions = 0;
    if (pending) std::rethrow_exception(pending);
    return r;
  }
  l.end();
  if (pending) std::rethrow_exception(pending);
  return crashed;
}

}  // namespace drivers::runtime
