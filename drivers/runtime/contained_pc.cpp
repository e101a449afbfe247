#include "drivers/runtime/contained_pc.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include "drivers/runtime/channel.h"
#include "drivers/runtime/engine.h"
#include "drivers/runtime/wire_registers.h"

namespace drivers::runtime {

namespace {

pid_t program = 0;

bool program_lives(void*) { return getppid() == program; }

constexpr bool SANITIZED = CONTAINED_SANITIZED;

uint64_t address_space_now() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long long pages = 0;
  if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
  std::fclose(f);
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void limit(int resource, uint64_t value) {
  rlimit r{value, value};
  setrlimit(resource, &r);
}

// No descriptor of the program's stays open; 0 to 2 lead nowhere, so that
// what the emulator prints when it fails reaches no one (but for the
// sanitizers' reports, in a build made for them).
void leave_the_program() {
  int null = open("/dev/null", O_RDWR);
  for (int i = 0; i < (SANITIZED ? 2 : 3); ++i) dup2(null, i);
  close_range(3, ~0U, 0);
  // The program answers the user's signals; this process ends with it.
  for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE, SIGTSTP, SIGTTOU, SIGTTIN}) std::signal(sig, SIG_IGN);
  // A fault of the emulator ends this process by its signal, whatever the
  // program (or a fuzzer around it) had set up to catch its own.
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGXCPU, SIGXFSZ, SIGALRM}) std::signal(sig, SIG_DFL);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != program) _exit(0);
  // The sanitizers reserve terabytes of shadow memory up front: under them
  // the address space cannot be bounded, and the program's watch on the
  // channel's time stands alone.
  if (!SANITIZED) limit(RLIMIT_AS, address_space_now() + CONTAINED_EXTRA_ADDRESS_SPACE);
  limit(RLIMIT_CPU, CONTAINED_CPU_SECONDS);
  limit(RLIMIT_CORE, 0);
  limit(RLIMIT_FSIZE, 0);
  limit(RLIMIT_NOFILE, SANITIZED ? 64 : 3);
}

// An answer: 1 for done or 0, then what it gives.
void send_answer(Channel& ch, const std::vector<uint8_t>& message) {
  if (!ch.send(Message::ANSWER, message)) _exit(0);
}

void answer(Channel& ch, bool ok, const std::vector<uint8_t>& data = {}) {
  Packer p;
  p.u8(ok ? 1 : 0).raw(data.data(), data.size());
  send_answer(ch, p.bytes);
}

// Writes of the program's: at, length, bytes, one after another.
bool apply_writes(Unpacker& in, Engine& engine) {
  bool ok = true;
  while (ok && in.left() >= 8) {
    uint32_t at = in.u32(), n = in.u32();
    if (n > in.left()) return false;
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i) bytes[i] = in.u8();
    ok = engine.write(at, bytes.data(), n);
  }
  return ok && in.ok() && in.left() == 0;
}

// The memory requests the program makes, during a service as between calls.
bool serve_memory(Channel& ch, Engine& engine, Message type, const std::vector<uint8_t>& payload) {
  Unpacker in(payload);
  if (type == Message::READ) {
    // Read straight into the answer: the program reads the module's whole
    // memory before each call.
    uint32_t at = in.u32(), len = in.u32();
    if (!in.ok() || len > EMULATED_MEMORY) {
      answer(ch, false);
      return true;
    }
    Packer p;
    p.bytes.resize(1 + size_t{len});
    if (!engine.read(at, p.bytes.data() + 1, len)) {
      answer(ch, false);
      return true;
    }
    p.bytes[0] = 1;
    send_answer(ch, p.bytes);
    return true;
  }
  if (type == Message::WRITE) {
    answer(ch, apply_writes(in, engine));
    return true;
  }
  return false;
}

// A service of the module, asked of the program: the registers go there,
// its reads and writes of memory come back, then the registers as it left
// them and what it waited.
Served ask_program(Channel& ch, Engine& engine, uint8_t interrupt, uint8_t function, Registers& r) {
  Packer p;
  p.u8(interrupt).u8(function);
  pack_registers(p, r);
  // The memory at DS:DX goes along, where services take their texts and
  // buffers from: most then need no read of their own.
  const uint32_t at = r.ds_dx();
  const uint32_t len = std::min<uint32_t>(SERVICE_WINDOW, EMULATED_MEMORY - at);
  std::vector<uint8_t> window(len);
  if (!r.read(at, window.data(), len)) window.clear();
  p.u32(at).raw(window.data(), window.size());
  if (!ch.send(Message::SERVICE, p.bytes)) _exit(0);
  for (;;) {
    Message type;
    std::vector<uint8_t> payload;
    if (!ch.receive(&type, &payload, -1)) _exit(0);
    if (serve_memory(ch, engine, type, payload)) continue;
    if (type != Message::SERVED) _exit(0);
    Unpacker in(payload);
    uint8_t served = in.u8();
    auto waited = static_cast<int64_t>(in.u64());
    unpack_changed_registers(in, r);
    // Then what it wrote to memory, in its order.
    if (!apply_writes(in, engine)) _exit(0);
    if (waited > 0) r.add_waiting(waited);
    return served <= static_cast<uint8_t>(Served::BAD_ACCESS) ? static_cast<Served>(served) : Served::BAD_ACCESS;
  }
}

}  // namespace

void run_contained_pc(Channel::Shared* shared, pid_t parent) {
  program = parent;
  leave_the_program();
  Channel ch(shared, Channel::Side::CONTAINED);
  ch.set_alive(program_lives, nullptr);
  Message type;
  std::vector<uint8_t> payload;
  if (!ch.receive(&type, &payload, -1) || type != Message::SERVICES) _exit(0);
  ServiceTable table;
  std::unique_ptr<Engine> engine;
  Unpacker list(payload);
  while (list.left() >= 4) {
    uint8_t interrupt = list.u8(), function = list.u8();
    Waits waits = list.u8() != 0 ? Waits::YES : Waits::NO;
    uint8_t slot = list.u8();
    if (slot < Channel::VALUE_SLOTS) {
      table.add(interrupt, function, Waits::NO, [&ch, slot](Registers& r) {
        ch.note_asked(slot);
        r.set(Reg::AX, ch.published(slot));
        return Served::SERVED;
      });
      continue;
    }
    table.add(interrupt, function, waits, [&ch, &engine, interrupt, function](Registers& r) {
      return ask_program(ch, *engine, interrupt, function, r);
    });
  }
  try {
    engine = std::make_unique<Engine>(table);
  } catch (const std::exception&) {
    answer(ch, false);
    _exit(0);
  }
  engine->on_batch_call([](uint32_t begun, void* c) { static_cast<Channel*>(c)->set_begun(begun); }, &ch);
  answer(ch, true);
  for (;;) {
    if (!ch.receive(&type, &payload, -1)) _exit(0);
    if (serve_memory(ch, *engine, type, payload)) continue;
    Unpacker in(payload);
    switch (type) {
      case Message::LOAD: {
        uint16_t segment = in.u16();
        std::vector<uint8_t> bytes = in.rest();
        answer(ch, in.ok() && engine->load(segment, bytes.data(), bytes.size()));
        break;
      }
      case Message::ROUTINE: {
        FarAddress at{in.u16(), in.u16()};
        uint8_t interrupt = in.u8(), function = in.u8();
        answer(ch, in.ok() && engine->host_routine(at, interrupt, function));
        break;
      }
      case Message::CALL: {
        FarAddress entry{in.u16(), in.u16()};
        CallFrame frame{in.u16(), in.u16(), in.u32()};
        Budget budget{in.u64(), static_cast<int64_t>(in.u64())};
        BatchPoint point{{in.u16(), in.u16()}, in.u32()};
        const bool count_stores = in.u8() != 0;
        const uint32_t own_begin = in.u32(), own_end = in.u32();
        std::vector<uint16_t> args(in.u16());
        for (uint16_t& a : args) a = in.u16();
        if (!in.ok() || !apply_writes(in, *engine)) _exit(0);
        engine->count_code_page_stores(count_stores, own_begin, own_end);
        CallResult r = engine->call(entry, args, frame, budget, point.calls > 0 ? &point : nullptr);
        Packer out;
        pack_result(out, r);
        pack_registers(out, engine->registers());
        if (!ch.send(Message::DONE, out.bytes)) _exit(0);
        break;
      }
      default: _exit(0);
    }
  }
}

}  // namespace drivers::runtime
