#include "install/real_mode.h"

#include <chrono>
#include <exception>
#include <memory>

#include <unicorn/unicorn.h>

#include "install/console_services.h"

namespace install {

namespace {

constexpr uint32_t IMAGE_BASE = uint32_t{IMAGE_SEGMENT} * 16;
constexpr uint32_t SENTINEL = uint32_t{SENTINEL_SEGMENT} * 16 + SENTINEL_OFFSET;
constexpr uint16_t STACK_TOP = 0xFFFC;  // the return address sits above it
constexpr uint8_t HLT = 0xF4;

struct EngineCloser {
  void operator()(uc_engine* uc) const { uc_close(uc); }
};
using Engine = std::unique_ptr<uc_engine, EngineCloser>;

// What the hooks learn during one run. Nothing may be thrown through the
// emulator's C frames, so an exception is parked here until the run is over.
struct Run {
  using Clock = std::chrono::steady_clock;

  ConsoleServices services;
  bool stopped = false;
  RoutineEnd end = RoutineEnd::RETURNED;
  std::exception_ptr pending;
  // The host's time for the routine alone: the clock since the start less
  // the time spent in the services that wait for keys.
  Clock::time_point started = Clock::now();
  Clock::duration serving{0};
  unsigned blocks = 0;

  void stop(uc_engine* uc, RoutineEnd why) {
    if (!stopped) {
      stopped = true;
      end = why;
    }
    uc_emu_stop(uc);
  }
};

// The services that may wait for the user's key: their time is the user's,
// not the routine's. Output counts as the routine's own, so that a loop of
// teletype calls ends like any other.
bool may_wait_for_key(uc_engine* uc, uint32_t intno) {
  uint64_t ax = 0;
  uc_reg_read(uc, UC_X86_REG_AX, &ax);
  unsigned fn = (ax >> 8) & 0xFF;
  if (intno == 0x21) return fn == 0x01 || fn == 0x07 || fn == 0x08 || fn == 0x0A;
  return intno == 0x16 && fn == 0x00;
}

void on_interrupt(uc_engine* uc, uint32_t intno, void* data) {
  Run& run = *static_cast<Run*>(data);
  if (run.stopped) return;
  struct Waiting {
    Run& run;
    bool waits;
    Run::Clock::time_point entered = Run::Clock::now();
    ~Waiting() {
      if (waits) run.serving += Run::Clock::now() - entered;
    }
  } waiting{run, may_wait_for_key(uc, intno)};
  try {
    switch (run.services.serve(uc, intno)) {
      case ConsoleServices::Outcome::SERVED: break;
      case ConsoleServices::Outcome::UNSUPPORTED: run.stop(uc, RoutineEnd::UNSUPPORTED_INT); break;
      case ConsoleServices::Outcome::BAD_ACCESS: run.stop(uc, RoutineEnd::FAULT); break;
    }
  } catch (...) {
    run.pending = std::current_exception();
    run.stop(uc, RoutineEnd::FAULT);
  }
}

// Looks at the clock every few blocks of code: often enough, since a block
// that must be translated afresh each time can take a millisecond, and it
// costs nothing against that translation.
void on_block(uc_engine* uc, uint64_t, uint32_t, void* data) {
  Run& run = *static_cast<Run*>(data);
  if (++run.blocks % 16 != 0 || run.stopped) return;
  auto busy = Run::Clock::now() - run.started - run.serving;
  if (busy > std::chrono::nanoseconds(ROUTINE_HOST_NS)) run.stop(uc, RoutineEnd::BUDGET);
}

uint32_t on_in(uc_engine* uc, uint32_t, int, void* data) {
  static_cast<Run*>(data)->stop(uc, RoutineEnd::PORT_IO);
  return 0;
}

void on_out(uc_engine* uc, uint32_t, int, uint32_t, void* data) {
  static_cast<Run*>(data)->stop(uc, RoutineEnd::PORT_IO);
}

bool on_invalid(uc_engine* uc, void* data) {
  static_cast<Run*>(data)->stop(uc, RoutineEnd::INVALID_OPCODE);
  return false;
}

bool set16(uc_engine* uc, int id, uint16_t value) {
  uint64_t v = value;
  return uc_reg_write(uc, id, &v) == UC_ERR_OK;
}

uint16_t get16(uc_engine* uc, int id) {
  uint64_t v = 0;
  uc_reg_read(uc, id, &v);
  return static_cast<uint16_t>(v);
}

// The emulated PC before the call: memory, the stack with the far return
// address, and the registers. False when the engine refuses any of it.
bool prepare(uc_engine* uc, Run& run, const uint8_t* image, unsigned len, uint16_t entry) {
  if (uc_mem_map(uc, 0, EMULATED_MEMORY, UC_PROT_ALL) != UC_ERR_OK) return false;
  if (uc_mem_write(uc, IMAGE_BASE, image, len) != UC_ERR_OK) return false;
  // Should the sentinel ever be executed rather than reached, it stops there.
  if (uc_mem_write(uc, SENTINEL, &HLT, 1) != UC_ERR_OK) return false;
  uint8_t ret[4] = {SENTINEL_OFFSET & 0xFF, SENTINEL_OFFSET >> 8, SENTINEL_SEGMENT & 0xFF,
                    SENTINEL_SEGMENT >> 8};
  if (uc_mem_write(uc, uint32_t{STACK_SEGMENT} * 16 + STACK_TOP, ret, 4) != UC_ERR_OK) return false;

  uc_hook hook;
  if (uc_hook_add(uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(on_interrupt), &run, 1, 0) != UC_ERR_OK ||
      uc_hook_add(uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(on_in), &run, 1, 0, UC_X86_INS_IN) != UC_ERR_OK ||
      uc_hook_add(uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(on_out), &run, 1, 0, UC_X86_INS_OUT) != UC_ERR_OK ||
      uc_hook_add(uc, &hook, UC_HOOK_INSN_INVALID, reinterpret_cast<void*>(on_invalid), &run, 1, 0) != UC_ERR_OK ||
      uc_hook_add(uc, &hook, UC_HOOK_BLOCK, reinterpret_cast<void*>(on_block), &run, 1, 0) != UC_ERR_OK)
    return false;

  // CS first: the engine takes the start address as linear and derives IP
  // from the code segment it finds.
  return set16(uc, UC_X86_REG_CS, IMAGE_SEGMENT) && set16(uc, UC_X86_REG_DS, IMAGE_SEGMENT) &&
         set16(uc, UC_X86_REG_ES, IMAGE_SEGMENT) && set16(uc, UC_X86_REG_SS, STACK_SEGMENT) &&
         set16(uc, UC_X86_REG_SP, STACK_TOP) && set16(uc, UC_X86_REG_IP, entry);
}

// A run that ended without an error and not at the sentinel either halted or
// used up its instructions; the byte before IP tells which.
RoutineEnd quiet_end(uc_engine* uc) {
  uint32_t at = uint32_t{get16(uc, UC_X86_REG_CS)} * 16 + get16(uc, UC_X86_REG_IP);
  uint8_t before = 0;
  if (at > 0 && uc_mem_read(uc, at - 1, &before, 1) == UC_ERR_OK && before == HLT)
    return RoutineEnd::HALTED;
  return RoutineEnd::BUDGET;
}

}  // namespace

RoutineResult run_routine(uint8_t* image, unsigned len, uint16_t entry, uint64_t budget) {
  if (len > MAX_IMAGE || entry >= len) return {RoutineEnd::BAD_CALL, -1};
  uc_engine* raw = nullptr;
  if (uc_open(UC_ARCH_X86, UC_MODE_16, &raw) != UC_ERR_OK) return {RoutineEnd::BAD_CALL, -1};
  // A fresh engine for every run: one that ran before may keep code it
  // translated from an image that has changed since.
  Engine uc(raw);
  Run run;
  if (!prepare(uc.get(), run, image, len, entry)) return {RoutineEnd::BAD_CALL, -1};

  run.started = Run::Clock::now();
  uc_err err = uc_emu_start(uc.get(), IMAGE_BASE + entry, SENTINEL, 0, budget);
  if (run.pending) std::rethrow_exception(run.pending);

  RoutineResult result{RoutineEnd::RETURNED, -1};
  if (run.stopped) {
    result.end = run.end;
  } else if (err != UC_ERR_OK) {
    result.end = err == UC_ERR_INSN_INVALID ? RoutineEnd::INVALID_OPCODE : RoutineEnd::FAULT;
  } else if (get16(uc.get(), UC_X86_REG_CS) != SENTINEL_SEGMENT ||
             get16(uc.get(), UC_X86_REG_IP) != SENTINEL_OFFSET) {
    result.end = quiet_end(uc.get());
  } else {
    result.ax = static_cast<int16_t>(get16(uc.get(), UC_X86_REG_AX));
  }
  if (uc_mem_read(uc.get(), IMAGE_BASE, image, len) != UC_ERR_OK) result.end = RoutineEnd::FAULT;
  return result;
}

}  // namespace install
