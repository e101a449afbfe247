#include "drivers/runtime/engine.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <stdexcept>

#include <unicorn/unicorn.h>

namespace drivers::runtime {

namespace {

constexpr uint32_t SENTINEL = linear(SENTINEL_SEGMENT, SENTINEL_OFFSET);
constexpr uint8_t HLT = 0xF4;
constexpr uint8_t INT_N = 0xCD;
constexpr uint8_t INT3 = 0xCC;
constexpr uint8_t INTO = 0xCE;
constexpr uint8_t INT1 = 0xF1;
constexpr size_t WORD_BITS = 64;
constexpr uint32_t PAGE_BYTES = 4096;
// How much longer than its budget a call may take by the clock, when the
// machine is too busy to give it the CPU.
constexpr int CLOCK_TIMES_BUDGET = 2;

int engine_reg(Reg reg) {
  switch (reg) {
    case Reg::AX: return UC_X86_REG_AX;
    case Reg::BX: return UC_X86_REG_BX;
    case Reg::CX: return UC_X86_REG_CX;
    case Reg::DX: return UC_X86_REG_DX;
    case Reg::SI: return UC_X86_REG_SI;
    case Reg::DI: return UC_X86_REG_DI;
    case Reg::BP: return UC_X86_REG_BP;
    case Reg::SP: return UC_X86_REG_SP;
    case Reg::CS: return UC_X86_REG_CS;
    case Reg::DS: return UC_X86_REG_DS;
    case Reg::ES: return UC_X86_REG_ES;
    case Reg::SS: return UC_X86_REG_SS;
    case Reg::IP: return UC_X86_REG_IP;
    case Reg::FLAGS:
    case Reg::COUNT: break;
  }
  return UC_X86_REG_FLAGS;
}

#if defined(__clang__) || defined(__GNUC__)
#define NOT_SANITIZED __attribute__((no_sanitize("address", "undefined")))
#else
#define NOT_SANITIZED
#endif

bool inside(uint32_t at, size_t len) { return at <= EMULATED_MEMORY && len <= EMULATED_MEMORY - at; }

}  // namespace

// Everything the hooks reach: nothing may be thrown through the emulator's
// C frames, so an exception is parked here until the call is over.
struct Engine::State : Registers {
  using Clock = std::chrono::steady_clock;

  State(const ServiceTable& table, uc_engine* engine) : services(table), uc(engine), ran(EMULATED_MEMORY / WORD_BITS) {}
  ~State() override { uc_close(uc); }

  // A register the emulator will not give or take is the emulator's own
  // failure: the call then ends as one that brought it down.
  uint16_t get(Reg reg) const override {
    uint64_t v = 0;
    if (uc_reg_read(uc, engine_reg(reg), &v) != UC_ERR_OK) register_failed = true;
    return static_cast<uint16_t>(v);
  }
  void set(Reg reg, uint16_t value) override {
    uint64_t v = value;
    if (uc_reg_write(uc, engine_reg(reg), &v) != UC_ERR_OK) register_failed = true;
  }
  bool read(uint32_t at, void* out, size_t len) const override {
    return inside(at, len) && (len == 0 || uc_mem_read(uc, at, out, len) == UC_ERR_OK);
  }
  bool write(uint32_t at, const void* bytes, size_t len) override {
    if (!inside(at, len)) return false;
    if (len == 0) return true;
    if (uc_mem_write(uc, at, bytes, len) != UC_ERR_OK) return false;
    note_write(at, len);
    return true;
  }

  // A service whose whole time is left out already adds nothing.
  void add_waiting(int64_t ns) override {
    if (!serving_waits) {
      waiting += std::chrono::nanoseconds(ns);
      served -= std::chrono::nanoseconds(ns);
    }
  }

  // Which bytes have run as code, one bit each.
  bool has_run(uint32_t at, size_t len) const {
    uint32_t end = static_cast<uint32_t>(std::min<size_t>(EMULATED_MEMORY, at + len));
    for (uint32_t a = at; a < end;) {
      if (a % WORD_BITS == 0 && end - a >= WORD_BITS) {
        if (ran[a / WORD_BITS] != 0) return true;
        a += WORD_BITS;
      } else {
        if (ran[a / WORD_BITS] >> (a % WORD_BITS) & 1) return true;
        ++a;
      }
    }
    return false;
  }
  // A loop runs the same few blocks over and over: those marked lately are
  // remembered, so that they are not marked again at every turn.
  NOT_SANITIZED void mark_run(uint32_t at, size_t len) {
    MarkedBlock& last = marked[at % MARKED_BLOCKS];
    if (last.at == at && last.len == len) return;
    last = {at, len};
    for (uint32_t a = at; a < at + len && a < EMULATED_MEMORY; ++a)
      ran[a / WORD_BITS] |= uint64_t{1} << (a % WORD_BITS);
    for (uint32_t page = at / PAGE_BYTES; page <= (at + len - 1) / PAGE_BYTES && page < code_pages.size(); ++page)
      code_pages[page] = true;
  }
  // The engine notices the module's own writes over code it translated,
  // but not the host's: those drop what was translated from the bytes.
  void note_write(uint32_t at, size_t len) {
    if (has_run(at, len)) uc_ctl_remove_cache(uc, at, at + len);
  }

  void stop(CallEnd why) {
    if (!stopped) {
      stopped = true;
      end = why;
    }
    uc_emu_stop(uc);
  }

  // A call of a batch begins: the budget afresh.
  void begin_budget() {
    instructions = 0;
    started = Clock::now();
    started_cpu = cpu_about(started);
    waiting = Clock::duration{0};
    served = Clock::duration{0};
  }

  const ServiceTable& services;
  uc_engine* uc;
  std::vector<uint64_t> ran;
  std::vector<bool> code_pages = std::vector<bool>(EMULATED_MEMORY / PAGE_BYTES);
  uc_hook store_counter = 0;
  uint32_t own_begin = 0, own_end = 0;
  uint64_t image_code_stores = 0;
  uint64_t other_code_stores = 0;
  struct MarkedBlock {
    uint32_t at = UINT32_MAX;
    size_t len = 0;
  };
  static constexpr size_t MARKED_BLOCKS = 64;
  std::array<MarkedBlock, MARKED_BLOCKS> marked{};
  uint32_t image_begin = 0;
  uint32_t image_end = 0;
  uint64_t initial_flags = 0;

  // One call's.
  mutable bool register_failed = false;
  bool stopped = false;
  CallEnd end = CallEnd::RETURNED;
  std::exception_ptr pending;
  uint8_t unserved_interrupt = 0;
  uint8_t unserved_function = 0;
  Budget budget{1, 0};
  bool serving_waits = false;
  uint64_t instructions = 0;
  // The batch's restart point (linear, of the INT's first byte) and calls.
  uint32_t restart_at = UINT32_MAX;
  uint32_t restart_calls = 0;
  uint32_t restarts = 0;
  void (*tell_begun)(uint32_t, void*) = nullptr;
  void* tell_context = nullptr;
  // The host's time for the call alone: the clock since the start less the
  // time spent in the services that wait.
  Clock::time_point started = Clock::now();
  Clock::duration waiting{0};
  // On a busy machine the clock runs on while this process waits for a
  // CPU: the call's own time is then the CPU time of its emulation, plus
  // the time of the services that do not wait.
  std::chrono::nanoseconds started_cpu{0};
  Clock::duration served{0};

  std::chrono::nanoseconds cpu_now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    cpu_read_at = Clock::now();
    cpu_read = std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    return cpu_read;
  }
  // The CPU time now, read afresh at most once a millisecond (a batch
  // begins thousands of calls a second): in between it is taken to have
  // run on with the clock, which only ever counts a call's start late.
  std::chrono::nanoseconds cpu_about(Clock::time_point now) {
    if (now - cpu_read_at > std::chrono::milliseconds(1)) return cpu_now();
    return cpu_read + std::chrono::duration_cast<std::chrono::nanoseconds>(now - cpu_read_at);
  }
  Clock::time_point cpu_read_at{};
  std::chrono::nanoseconds cpu_read{0};
  // Past the budget by the clock, which costs nothing to read, and by the
  // CPU time, which costs a system call and is read only then.
  // However busy the machine, the clock's time is held to a few times the
  // budget, so that a call ends in a time a user can see.
  bool past_time() {
    const auto budget = std::chrono::nanoseconds(this->budget.host_ns);
    const auto by_clock = Clock::now() - started - waiting;
    if (by_clock <= budget) return false;
    if (by_clock > CLOCK_TIMES_BUDGET * budget) return true;
    return cpu_now() - started_cpu + served > budget;
  }
  unsigned blocks = 0;
};

namespace {

using State = Engine::State;

// The byte `back` bytes before CS:IP, or 0 when it lies outside the PC.
uint8_t byte_before(const State& s, uint32_t back) {
  uint32_t at = linear(s.get(Reg::CS), s.get(Reg::IP));
  uint8_t b = 0;
  if (at < back || !s.read(at - back, &b, 1)) return 0;
  return b;
}

// An INT instruction leaves IP after itself; an exception the CPU raises
// leaves it at the instruction that faulted.
bool raised_by_instruction(const State& s, uint32_t intno) {
  if (byte_before(s, 2) == INT_N && byte_before(s, 1) == intno) return true;
  uint8_t one = byte_before(s, 1);
  return (intno == 3 && one == INT3) || (intno == 4 && one == INTO) || (intno == 1 && one == INT1);
}

void on_interrupt(uc_engine*, uint32_t intno, void* data) {
  State& s = *static_cast<State*>(data);
  if (s.stopped) return;
  if (s.restart_at != UINT32_MAX && linear(s.get(Reg::CS), s.get(Reg::IP)) == s.restart_at + 2 &&
      byte_before(s, 2) == INT_N) {
    if (++s.restarts > s.restart_calls) {
      s.stop(CallEnd::FAULT);
      return;
    }
    if (s.tell_begun != nullptr) s.tell_begun(s.restarts, s.tell_context);
    s.begin_budget();
    return;
  }
  auto interrupt = static_cast<uint8_t>(intno);
  if (intno > 0xFF || !raised_by_instruction(s, intno)) {
    s.unserved_interrupt = interrupt;
    s.stop(CallEnd::CPU_EXCEPTION);
    return;
  }
  uint8_t function = s.ah();
  const Service* service = s.services.find(interrupt, function);
  if (service == nullptr) {
    s.unserved_interrupt = interrupt;
    s.unserved_function = function;
    s.stop(CallEnd::UNSUPPORTED_INT);
    return;
  }
  auto entered = State::Clock::now();
  s.serving_waits = service->waits == Waits::YES;
  try {
    switch (service->handler(s)) {
      case Served::SERVED: break;
      case Served::UNSUPPORTED:
        s.unserved_interrupt = interrupt;
        s.unserved_function = function;
        s.stop(CallEnd::UNSUPPORTED_INT);
        break;
      case Served::BAD_ACCESS: s.stop(CallEnd::FAULT); break;
    }
  } catch (...) {
    s.pending = std::current_exception();
    s.stop(CallEnd::FAULT);
  }
  if (s.serving_waits)
    s.waiting += State::Clock::now() - entered;
  else
    s.served += State::Clock::now() - entered;
  s.serving_waits = false;
}

// Notes the bytes of each block as code, and looks at the clock every few
// blocks: often enough, since a block that must be translated afresh each
// time can take a millisecond, and it costs nothing against that.
NOT_SANITIZED void on_block(uc_engine*, uint64_t address, uint32_t size, void* data) {
  State& s = *static_cast<State*>(data);
  s.mark_run(static_cast<uint32_t>(address), size);
  if (++s.blocks % 16 != 0 || s.stopped) return;
  if (s.past_time()) s.stop(CallEnd::TIME_LIMIT);
}

// Every instruction counts against the call's budget: the count the
// emulator keeps itself cannot begin afresh within one start.
void on_store(uc_engine*, uc_mem_type, uint64_t address, int, int64_t, void* data) {
  State& s = *static_cast<State*>(data);
  const auto page = static_cast<size_t>(address / PAGE_BYTES);
  if (page >= s.code_pages.size() || !s.code_pages[page]) return;
  const bool given = s.own_end > s.own_begin;
  const uint32_t begin = given ? s.own_begin : s.image_begin, end = given ? s.own_end : s.image_end;
  if (end > begin && page >= begin / PAGE_BYTES && page <= (end - 1) / PAGE_BYTES)
    ++s.image_code_stores;
  else
    ++s.other_code_stores;
}

void on_instruction(uc_engine*, uint64_t, uint32_t, void* data) {
  State& s = *static_cast<State*>(data);
  if (++s.instructions > s.budget.instructions) s.stop(CallEnd::BUDGET);
}

uint32_t on_in(uc_engine*, uint32_t, int, void* data) {
  static_cast<State*>(data)->stop(CallEnd::PORT_IO);
  return 0;
}

void on_out(uc_engine*, uint32_t, int, uint32_t, void* data) { static_cast<State*>(data)->stop(CallEnd::PORT_IO); }

bool on_invalid(uc_engine*, void* data) {
  static_cast<State*>(data)->stop(CallEnd::INVALID_OPCODE);
  return false;
}

bool add_hooks(uc_engine* uc, State* s) {
  uc_hook h;
  void* d = s;
  return uc_hook_add(uc, &h, UC_HOOK_INTR, reinterpret_cast<void*>(on_interrupt), d, 1, 0) == UC_ERR_OK &&
         uc_hook_add(uc, &h, UC_HOOK_INSN, reinterpret_cast<void*>(on_in), d, 1, 0, UC_X86_INS_IN) == UC_ERR_OK &&
         uc_hook_add(uc, &h, UC_HOOK_INSN, reinterpret_cast<void*>(on_out), d, 1, 0, UC_X86_INS_OUT) == UC_ERR_OK &&
         uc_hook_add(uc, &h, UC_HOOK_INSN_INVALID, reinterpret_cast<void*>(on_invalid), d, 1, 0) == UC_ERR_OK &&
         uc_hook_add(uc, &h, UC_HOOK_BLOCK, reinterpret_cast<void*>(on_block), d, 1, 0) == UC_ERR_OK &&
         uc_hook_add(uc, &h, UC_HOOK_CODE, reinterpret_cast<void*>(on_instruction), d, 1, 0) == UC_ERR_OK;
}

bool overlaps(uint32_t a, uint32_t a_end, uint32_t b, uint32_t b_end) { return a < b_end && b < a_end; }

}  // namespace

Engine::Engine(const ServiceTable& services) {
  uc_engine* uc = nullptr;
  if (uc_open(UC_ARCH_X86, UC_MODE_16, &uc) != UC_ERR_OK) throw std::runtime_error("the x86 emulator cannot be opened");
  state_ = std::make_unique<State>(services, uc);
  if (uc_mem_map(uc, 0, EMULATED_MEMORY, UC_PROT_ALL) != UC_ERR_OK || !add_hooks(uc, state_.get()))
    throw std::runtime_error("the x86 emulator cannot be set up");
  // Should the sentinel ever be executed rather than reached, it stops there.
  if (!state_->write(SENTINEL, &HLT, 1)) throw std::runtime_error("the x86 emulator cannot be set up");
  if (uc_reg_read(uc, UC_X86_REG_EFLAGS, &state_->initial_flags) != UC_ERR_OK)
    throw std::runtime_error("the x86 emulator cannot be set up");
}

Engine::~Engine() = default;

bool Engine::load(uint16_t segment, const uint8_t* bytes, size_t len) {
  uint32_t begin = linear(segment, 0);
  if (begin > CONVENTIONAL_MEMORY || len > CONVENTIONAL_MEMORY - begin) return false;
  if (!state_->write(begin, bytes, len)) return false;
  state_->image_begin = begin;
  state_->image_end = begin + static_cast<uint32_t>(len);
  return true;
}

bool Engine::host_routine(FarAddress at, uint8_t interrupt, uint8_t function) {
  const uint8_t code[] = {0xB4, function, 0xCD, interrupt, 0xCB};
  return state_->write(linear(at.segment, at.offset), code, sizeof code);
}

bool Engine::read(uint32_t at, void* out, size_t len) const { return state_->read(at, out, len); }

bool Engine::write(uint32_t at, const void* bytes, size_t len) { return state_->write(at, bytes, len); }

const Registers& Engine::registers() const { return *state_; }

Registers& Engine::registers() { return *state_; }

void Engine::count_code_page_stores(bool on, uint32_t own_begin, uint32_t own_end) {
  State& s = *state_;
  s.own_begin = own_begin;
  s.own_end = own_end;
  if (on == (s.store_counter != 0)) return;
  if (on) {
    if (uc_hook_add(s.uc, &s.store_counter, UC_HOOK_MEM_WRITE, reinterpret_cast<void*>(on_store), &s, 1, 0) !=
        UC_ERR_OK)
      s.store_counter = 0;
  } else {
    uc_hook_del(s.uc, s.store_counter);
    s.store_counter = 0;
  }
  // Code translated before would store on without the hook, or with it.
  uc_ctl_remove_cache(s.uc, 0, EMULATED_MEMORY);
}

void Engine::on_batch_call(void (*told)(uint32_t, void*), void* context) {
  state_->tell_begun = told;
  state_->tell_context = context;
}

CallResult Engine::call(FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame, Budget budget,
                        const BatchPoint* restart) {
  State& s = *state_;
  const CallResult bad{CallEnd::BAD_CALL, -1};
  uint32_t start = linear(entry.segment, entry.offset);
  if (start < s.image_begin || start >= s.image_end || budget.instructions == 0) return bad;

  // The stack: its least size below the top, all of it in conventional
  // memory and clear of the image, with room for the arguments.
  uint32_t stack_end = linear(frame.stack_segment, 0) + frame.stack_top;
  if (frame.stack_top > 0x10000 || frame.stack_top < MIN_STACK || stack_end > CONVENTIONAL_MEMORY ||
      overlaps(stack_end - MIN_STACK, stack_end, s.image_begin, s.image_end) || 4 + 2 * args.size() > MIN_STACK)
    return bad;
  std::vector<uint8_t> pushed;
  for (uint16_t word : {SENTINEL_OFFSET, SENTINEL_SEGMENT}) {
    pushed.push_back(static_cast<uint8_t>(word));
    pushed.push_back(static_cast<uint8_t>(word >> 8));
  }
  for (uint16_t word : args) {
    pushed.push_back(static_cast<uint8_t>(word));
    pushed.push_back(static_cast<uint8_t>(word >> 8));
  }
  auto sp = static_cast<uint16_t>(frame.stack_top - pushed.size());
  if (!s.write(linear(frame.stack_segment, sp), pushed.data(), pushed.size())) return bad;

  s.register_failed = false;
  for (Reg r : {Reg::AX, Reg::BX, Reg::CX, Reg::DX, Reg::SI, Reg::DI, Reg::BP}) s.set(r, 0);
  if (uc_reg_write(s.uc, UC_X86_REG_EFLAGS, &s.initial_flags) != UC_ERR_OK) s.register_failed = true;
  // CS first: the engine takes the start address as linear and derives IP
  // from the code segment it finds.
  s.set(Reg::CS, entry.segment);
  s.set(Reg::IP, entry.offset);
  s.set(Reg::DS, frame.data_segment);
  s.set(Reg::ES, frame.data_segment);
  s.set(Reg::SS, frame.stack_segment);
  s.set(Reg::SP, sp);

  s.stopped = false;
  s.end = CallEnd::RETURNED;
  s.pending = nullptr;
  s.unserved_interrupt = s.unserved_function = 0;
  s.budget = budget;
  s.restart_at = restart != nullptr ? linear(restart->at.segment, restart->at.offset) : UINT32_MAX;
  s.restart_calls = restart != nullptr ? restart->calls : 0;
  s.restarts = 0;
  s.blocks = 0;
  s.image_code_stores = s.other_code_stores = 0;
  s.begin_budget();
  uc_err err = uc_emu_start(s.uc, start, SENTINEL, 0, 0);
  if (s.pending) {
    std::exception_ptr pending = s.pending;
    s.pending = nullptr;
    std::rethrow_exception(pending);
  }

  CallResult result{CallEnd::RETURNED, -1};
  result.cs = s.get(Reg::CS);
  result.ip = s.get(Reg::IP);
  result.instructions = std::min(s.instructions, budget.instructions);
  result.restarts = s.restarts;
  result.image_code_stores = s.image_code_stores;
  result.other_code_stores = s.other_code_stores;
  if (s.register_failed) {
    result.end = CallEnd::CRASHED;
  } else if (s.stopped) {
    result.end = s.end;
    result.interrupt = s.unserved_interrupt;
    result.function = s.unserved_function;
  } else if (err != UC_ERR_OK) {
    result.end = err == UC_ERR_INSN_INVALID ? CallEnd::INVALID_OPCODE : CallEnd::FAULT;
  } else if (s.get(Reg::CS) != SENTINEL_SEGMENT || s.get(Reg::IP) != SENTINEL_OFFSET) {
    // Ended without an error and not at the sentinel: only HLT does that.
    result.end = byte_before(s, 1) == HLT ? CallEnd::HALTED : CallEnd::FAULT;
  } else {
    result.ax = static_cast<int16_t>(s.get(Reg::AX));
  }
  return result;
}

}  // namespace drivers::runtime
