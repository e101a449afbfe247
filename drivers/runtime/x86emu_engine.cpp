// The engine on libx86emu, an interpreter: each instruction is decoded as
// it runs, so code that rewrites itself runs as rewritten at no cost, and
// every access to memory comes to this file's handler, which holds the 1 MiB
// in a plain array and ends the call on any address past it.
#include <x86emu.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "drivers/runtime/call_watch.h"
#include "drivers/runtime/engine.h"
#include "drivers/runtime/instruction_screen.h"

namespace drivers::runtime {

namespace {

// The clock is looked at every so many instructions.
constexpr uint64_t CLOCK_EVERY = 1024;
// and every so many interrupts.
constexpr uint32_t CLOCK_EVERY_INTERRUPTS = 16;
constexpr uint8_t INVALID_OPCODE_VECTOR = 0x06;
// The longest an instruction may be.
constexpr size_t MAX_INSTRUCTION = 15;

bool inside(uint32_t at, size_t len) { return at <= EMULATED_MEMORY && len <= EMULATED_MEMORY - at; }

}  // namespace

struct Engine::State : Registers {
  explicit State(const ServiceTable& table) : watch(table), memory(EMULATED_MEMORY, 0) {}
  ~State() override {
    if (emu != nullptr) x86emu_done(emu);
  }

  uint16_t get(Reg reg) const override {
    const x86emu_regs_t& x = emu->x86;
    switch (reg) {
      case Reg::AX: return x.R_AX;
      case Reg::BX: return x.R_BX;
      case Reg::CX: return x.R_CX;
      case Reg::DX: return x.R_DX;
      case Reg::SI: return x.R_SI;
      case Reg::DI: return x.R_DI;
      case Reg::BP: return x.R_BP;
      case Reg::SP: return x.R_SP;
      case Reg::CS: return x.R_CS;
      case Reg::DS: return x.R_DS;
      case Reg::ES: return x.R_ES;
      case Reg::SS: return x.R_SS;
      case Reg::IP: return x.R_IP;
      case Reg::FLAGS: return static_cast<uint16_t>(x.R_FLG);
      case Reg::COUNT: break;
    }
    return 0;
  }
  void set(Reg reg, uint16_t value) override {
    x86emu_regs_t& x = emu->x86;
    switch (reg) {
      case Reg::AX: x.R_AX = value; break;
      case Reg::BX: x.R_BX = value; break;
      case Reg::CX: x.R_CX = value; break;
      case Reg::DX: x.R_DX = value; break;
      case Reg::SI: x.R_SI = value; break;
      case Reg::DI: x.R_DI = value; break;
      case Reg::BP: x.R_BP = value; break;
      case Reg::SP: x.R_SP = value; break;
      case Reg::CS: x86emu_set_seg_register(emu, x.R_CS_SEL, value); break;
      case Reg::DS: x86emu_set_seg_register(emu, x.R_DS_SEL, value); break;
      case Reg::ES: x86emu_set_seg_register(emu, x.R_ES_SEL, value); break;
      case Reg::SS: x86emu_set_seg_register(emu, x.R_SS_SEL, value); break;
      case Reg::IP: x.R_EIP = value; break;
      case Reg::FLAGS: x.R_FLG = (x.R_FLG & ~uint32_t{0xFFFF}) | value | F_ALWAYS_ON; break;
      case Reg::COUNT: break;
    }
  }
  bool read(uint32_t at, void* out, size_t len) const override {
    if (!inside(at, len)) return false;
    if (len != 0) std::memcpy(out, memory.data() + at, len);
    return true;
  }
  bool write(uint32_t at, const void* bytes, size_t len) override {
    if (!inside(at, len)) return false;
    if (len != 0) std::memcpy(memory.data() + at, bytes, len);
    return true;
  }
  void add_waiting(int64_t ns) override { watch.add_waiting(ns); }

  void stop(CallEnd why) {
    watch.stop(why);
    x86emu_stop(emu);
  }

  CallWatch watch;
  std::vector<uint8_t> memory;
  x86emu_t* emu = nullptr;
  bool counting_stores = false;
  uint32_t interrupts = 0;
  std::vector<bool> code_pages = std::vector<bool>(EMULATED_MEMORY / PAGE_BYTES);
};

namespace {

using State = Engine::State;

// Each size a load or store of its own, so that a value is never put
// together from bytes just stored: the host's CPU stalls on that.
u32 load(const uint8_t* at, uint32_t bytes) {
  if (bytes == 4) {
    u32 v;
    std::memcpy(&v, at, 4);
    return v;
  }
  if (bytes == 2) {
    uint16_t v;
    std::memcpy(&v, at, 2);
    return v;
  }
  return *at;
}

void store(uint8_t* at, u32 value, uint32_t bytes) {
  if (bytes == 4) {
    std::memcpy(at, &value, 4);
  } else if (bytes == 2) {
    const auto v = static_cast<uint16_t>(value);
    std::memcpy(at, &v, 2);
  } else {
    *at = static_cast<uint8_t>(value);
  }
}

State& state_of(x86emu_t* emu) { return *static_cast<State*>(emu->_private); }

// Every access the module makes, code, data and ports alike.
unsigned on_access(x86emu_t* emu, u32 addr, u32* val, unsigned type) {
  State& s = state_of(emu);
  const unsigned kind = type & ~0xFFu;
  if (kind == X86EMU_MEMIO_I || kind == X86EMU_MEMIO_O) {
    if (kind == X86EMU_MEMIO_I) *val = 0;
    s.stop(CallEnd::PORT_IO);
    return 1;
  }
  const unsigned size = type & 0xFFu;
  const uint32_t bytes = size == X86EMU_MEMIO_32 ? 4 : size == X86EMU_MEMIO_16 ? 2 : 1;
  if (addr >= EMULATED_MEMORY || bytes > EMULATED_MEMORY - addr) {
    if (kind != X86EMU_MEMIO_W) *val = 0;
    s.stop(CallEnd::FAULT);
    return 1;
  }
  uint8_t* at = s.memory.data() + addr;
  if (kind == X86EMU_MEMIO_W) {
    if (s.counting_stores && s.code_pages[addr / PAGE_BYTES]) s.watch.count_code_store(addr / PAGE_BYTES);
    store(at, *val, bytes);
    return 0;
  }
  if (kind == X86EMU_MEMIO_X && s.counting_stores) s.code_pages[addr / PAGE_BYTES] = true;
  *val = load(at, bytes);
  return 0;
}

// Before each instruction: the sentinel, the budgets, and what the
// interpreter must not run as it would (instruction_screen.h).
int on_instruction(x86emu_t* emu) {
  State& s = state_of(emu);
  const uint32_t at = emu->x86.R_CS_BASE + emu->x86.R_EIP;
  if (at == SENTINEL) return 1;
  if (!s.watch.count_instruction() || (s.watch.instructions % CLOCK_EVERY == 0 && s.watch.past_time())) return 1;
  if (at >= EMULATED_MEMORY || !needs_screening(s.memory[at])) return 0;
  const size_t len = std::min<size_t>(MAX_INSTRUCTION, EMULATED_MEMORY - at);
  const Screened screened = screen_instruction(s.memory.data() + at, len, emu->x86.R_ECX);
  if (screened.refused) {
    s.stop(CallEnd::INVALID_OPCODE);
    return 1;
  }
  return screened.more_steps == 0 || s.watch.count_instruction(screened.more_steps) ? 0 : 1;
}

int on_interrupt(x86emu_t* emu, u8 number, unsigned type) {
  State& s = state_of(emu);
  // The library raises a divide error as a software interrupt that
  // restarts its instruction, which no INT does.
  if ((type & 0xFFu) == INTR_TYPE_FAULT || (type & INTR_MODE_RESTART) != 0) {
    // The CPU's own exception: the call stops at the instruction.
    emu->x86.R_EIP = emu->x86.saved_eip;
    if (number == INVALID_OPCODE_VECTOR)
      s.stop(CallEnd::INVALID_OPCODE);
    else {
      s.watch.exception(number);
      x86emu_stop(emu);
    }
    return 1;
  }
  // A few instructions between slow services would not reach the clock.
  if (!s.watch.interrupt(number, s) || (++s.interrupts % CLOCK_EVERY_INTERRUPTS == 0 && s.watch.past_time()))
    x86emu_stop(emu);
  return 1;
}

}  // namespace

Engine::Engine(const ServiceTable& services) : state_(std::make_unique<State>(services)) {
  State& s = *state_;
  s.emu = x86emu_new(X86EMU_PERM_RWX, 0);
  if (s.emu == nullptr) throw std::runtime_error("the x86 emulator cannot be opened");
  s.emu->_private = &s;
  x86emu_set_memio_handler(s.emu, on_access);
  x86emu_set_code_handler(s.emu, on_instruction);
  x86emu_set_intr_handler(s.emu, on_interrupt);
  // Should the sentinel ever be executed rather than reached, it stops there.
  s.memory[SENTINEL] = HLT;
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
  const uint8_t code[] = {0xB4, function, INT_N, interrupt, 0xCB};
  return state_->write(linear(at.segment, at.offset), code, sizeof code);
}

bool Engine::read(uint32_t at, void* out, size_t len) const { return state_->read(at, out, len); }

bool Engine::write(uint32_t at, const void* bytes, size_t len) { return state_->write(at, bytes, len); }

const Registers& Engine::registers() const { return *state_; }

Registers& Engine::registers() { return *state_; }

void Engine::count_code_page_stores(bool on, uint32_t own_begin, uint32_t own_end) {
  state_->watch.own_range(own_begin, own_end);
  state_->counting_stores = on;
}

void Engine::on_batch_call(void (*told)(uint32_t, void*), void* context) {
  state_->watch.on_batch_call(told, context);
}

CallResult Engine::call(FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame, Budget budget,
                        const BatchPoint* restart) {
  State& s = *state_;
  if (!s.watch.set_up(s, entry, args, frame, budget)) return {CallEnd::BAD_CALL, -1};
  s.emu->x86.R_FLG = F_ALWAYS_ON;
  s.watch.start(budget, restart);
  x86emu_run(s.emu, 0);
  if (s.watch.pending) {
    std::exception_ptr pending = s.watch.pending;
    s.watch.pending = nullptr;
    std::rethrow_exception(pending);
  }
  if (s.watch.stopped && (s.watch.end == CallEnd::FAULT || s.watch.end == CallEnd::PORT_IO))
    s.emu->x86.R_EIP = s.emu->x86.saved_eip;  // at the instruction, which went no further

  CallResult result = s.watch.result(s);
  if (s.watch.stopped) return result;
  if (linear(s.get(Reg::CS), s.get(Reg::IP)) == SENTINEL)
    result.ax = static_cast<int16_t>(s.get(Reg::AX));
  else
    result.end = CallEnd::HALTED;  // the interpreter stops on its own only at HLT
  return result;
}

}  // namespace drivers::runtime
