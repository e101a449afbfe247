#include "drivers/runtime/engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include <unicorn/unicorn.h>

#include "drivers/runtime/call_watch.h"

namespace drivers::runtime {

namespace {

constexpr uint8_t INT3 = 0xCC;
constexpr uint8_t INTO = 0xCE;
constexpr uint8_t INT1 = 0xF1;
constexpr size_t WORD_BITS = 64;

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
  State(const ServiceTable& table, uc_engine* engine) : watch(table), uc(engine), ran(EMULATED_MEMORY / WORD_BITS) {}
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
  void add_waiting(int64_t ns) override { watch.add_waiting(ns); }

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
    watch.stop(why);
    uc_emu_stop(uc);
  }

  CallWatch watch;
  uc_engine* uc;
  std::vector<uint64_t> ran;
  std::vector<bool> code_pages = std::vector<bool>(EMULATED_MEMORY / PAGE_BYTES);
  uc_hook store_counter = 0;
  struct MarkedBlock {
    uint32_t at = UINT32_MAX;
    size_t len = 0;
  };
  static constexpr size_t MARKED_BLOCKS = 64;
  std::array<MarkedBlock, MARKED_BLOCKS> marked{};
  uint64_t initial_flags = 0;
  mutable bool register_failed = false;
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
  if (s.watch.stopped) return;
  if (intno > 0xFF || !raised_by_instruction(s, intno)) {
    s.watch.exception(static_cast<uint8_t>(intno));
    uc_emu_stop(s.uc);
    return;
  }
  if (!s.watch.interrupt(static_cast<uint8_t>(intno), s)) uc_emu_stop(s.uc);
}

// Notes the bytes of each block as code, and looks at the clock every few
// blocks: often enough, since a block that must be translated afresh each
// time can take a millisecond, and it costs nothing against that.
NOT_SANITIZED void on_block(uc_engine*, uint64_t address, uint32_t size, void* data) {
  State& s = *static_cast<State*>(data);
  s.mark_run(static_cast<uint32_t>(address), size);
  if (++s.blocks % 16 != 0 || s.watch.stopped) return;
  if (s.watch.past_time()) uc_emu_stop(s.uc);
}

// Every instruction counts against the call's budget: the count the
// emulator keeps itself cannot begin afresh within one start.
void on_store(uc_engine*, uc_mem_type, uint64_t address, int, int64_t, void* data) {
  State& s = *static_cast<State*>(data);
  const auto page = static_cast<size_t>(address / PAGE_BYTES);
  if (page < s.code_pages.size() && s.code_pages[page]) s.watch.count_code_store(page);
}

void on_instruction(uc_engine*, uint64_t, uint32_t, void* data) {
  State& s = *static_cast<State*>(data);
  if (!s.watch.count_instruction()) uc_emu_stop(s.uc);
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
  state_->watch.image(begin, begin + static_cast<uint32_t>(len));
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
  s.watch.own_range(own_begin, own_end);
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
  state_->watch.on_batch_call(told, context);
}

CallResult Engine::call(FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame, Budget budget,
                        const BatchPoint* restart) {
  State& s = *state_;
  s.register_failed = false;
  if (!s.watch.set_up(s, entry, args, frame, budget)) return {CallEnd::BAD_CALL, -1};
  if (uc_reg_write(s.uc, UC_X86_REG_EFLAGS, &s.initial_flags) != UC_ERR_OK) s.register_failed = true;
  s.blocks = 0;
  s.watch.start(budget, restart);
  uc_err err = uc_emu_start(s.uc, linear(entry.segment, entry.offset), SENTINEL, 0, 0);
  if (s.watch.pending) {
    std::exception_ptr pending = s.watch.pending;
    s.watch.pending = nullptr;
    std::rethrow_exception(pending);
  }

  CallResult result = s.watch.result(s);
  if (s.register_failed) {
    result.end = CallEnd::CRASHED;
  } else if (s.watch.stopped) {
    // as the watch has it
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
