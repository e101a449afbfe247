// Runs one routine of a module image as 16-bit real-mode x86 code in an
// emulated 1 MiB PC: never on the host CPU, never with access to host memory
// beyond the image it is given.
#pragma once
#include <cstdint>

namespace install {

// Where the emulated PC keeps things: the image at a paragraph boundary, a
// stack of its own, and the sentinel the routine's far return goes to.
constexpr uint16_t IMAGE_SEGMENT = 0x1000;
constexpr uint16_t STACK_SEGMENT = 0x8000;
constexpr uint16_t SENTINEL_SEGMENT = 0xF000;
constexpr uint16_t SENTINEL_OFFSET = 0x0000;
constexpr uint32_t EMULATED_MEMORY = 0x100000;
constexpr unsigned MAX_IMAGE = 0x10000;  // one code segment

// The instructions a routine may take. Instructions, not time: a routine that
// waits for the user's keys is not hurried.
constexpr uint64_t ROUTINE_BUDGET = 5'000'000;
// The host's time a routine may keep the emulator busy, the calls that wait
// for keys left out. Ordinary code runs its whole budget in
// a small part of this; code that rewrites itself as it runs has the
// emulator translate it afresh at each step, dozens of times slower, and
// ends here instead, as having run out of instructions.
constexpr int64_t ROUTINE_HOST_NS = 250'000'000;

enum class RoutineEnd {
  RETURNED,         // far return to the sentinel
  FAULT,            // memory outside the emulated PC, or a CPU fault
  BUDGET,           // ran out of instructions (or of the host's time for them)
  HALTED,           // HLT
  UNSUPPORTED_INT,  // an interrupt (a CPU exception too) or function the console does not serve
  PORT_IO,          // IN or OUT
  INVALID_OPCODE,
  BAD_CALL,         // the image or the entry offset cannot be run
};

struct RoutineResult {
  RoutineEnd end;
  int16_t ax;  // the routine's int result; meaningful when it returned
};

// Copies the `len` bytes at `image` into the emulated PC, far-calls
// `entry` with CS, DS and ES at the image's first byte, and copies the image
// back as the routine left it (however the run ended). The keyboard
// interrupt raised by the console services during the run stops it and is
// rethrown here, with the emulator closed and the image not copied back.
RoutineResult run_routine(uint8_t* image, unsigned len, uint16_t entry,
                          uint64_t budget = ROUTINE_BUDGET);

}  // namespace install
