// Runs one installation routine of a module image in the emulated PC of
// drivers/runtime, with install's console services and nothing else.
#pragma once
#include <cstdint>

#include "drivers/runtime/machine.h"

namespace install {

// Where install puts things: the image at a paragraph boundary and a stack
// of its own, the whole top segment of it.
constexpr uint16_t IMAGE_SEGMENT = 0x1000;
constexpr uint16_t STACK_SEGMENT = 0x8000;
constexpr unsigned MAX_IMAGE = 0x10000;  // one code segment

// The instructions a routine may take. Instructions, not time: a routine that
// waits for the user's keys is not hurried.
constexpr uint64_t ROUTINE_BUDGET = 5'000'000;
// The host's time a routine may keep the emulator busy, the calls that wait
// for keys left out. Ordinary code runs its whole budget in a small part of
// this; code that rewrites itself as it runs ends here instead, as having
// run out of time.
constexpr int64_t ROUTINE_HOST_NS = 250'000'000;

using RoutineEnd = drivers::runtime::CallEnd;

struct RoutineResult {
  RoutineEnd end;
  int16_t ax;  // the routine's int result; meaningful when it returned
};

// Copies the `len` bytes at `image` into a fresh emulated PC (a contained
// process of its own, machine.h), far-calls `entry` with CS, DS and ES at
// the image's first byte, and copies the image back as the routine left it
// (however the run ended, unless the emulator itself failed: CRASHED). The keyboard
// interrupt raised by the console services during the run stops it and is
// rethrown here, with the image not copied back.
RoutineResult run_routine(uint8_t* image, unsigned len, uint16_t entry, uint64_t budget = ROUTINE_BUDGET);

}  // namespace install
