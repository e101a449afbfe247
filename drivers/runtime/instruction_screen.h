// What the interpreter (x86emu_engine.cpp) is not let run as it would, each
// instruction looked at before it runs: LOCK before an instruction that
// cannot take it, which the library runs as if LOCK were not there where a
// CPU raises an invalid-opcode exception; the x87's instructions, which the
// library passes over without doing anything; and the turns of a repeated
// string instruction, which it runs as one instruction and a CPU as one
// step a turn, each counted against the call's budget.
#pragma once
#include <cstddef>
#include <cstdint>

namespace drivers::runtime {

struct Screened {
  // The instruction must not run: the call ends as INVALID_OPCODE.
  bool refused = false;
  // The steps a CPU takes for it beyond the first.
  uint64_t more_steps = 0;
};

// Whether an instruction beginning with `first` needs looking at: most do not.
bool needs_screening(uint8_t first);

// The instruction at `code` (`len` bytes of it, the memory's end may cut it
// short), with CX, or ECX for 32-bit addressing, as it stands.
Screened screen_instruction(const uint8_t* code, size_t len, uint32_t ecx);

}  // namespace drivers::runtime
