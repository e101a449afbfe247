// What a far call into module code is given and how it ended, shared by
// the programs' side (machine.h) and the contained emulator (engine.h).
#pragma once
#include <cstdint>

#include "drivers/runtime/registers.h"

namespace drivers::runtime {

// Memory below this is the module's and the host's to share out.
constexpr uint32_t CONVENTIONAL_MEMORY = 0xA0000;
// Every call returns here, a byte of HLT outside conventional memory.
constexpr uint16_t SENTINEL_SEGMENT = 0xF000;
constexpr uint16_t SENTINEL_OFFSET = 0x0000;
// The least stack a call gets, below its stack top.
constexpr uint32_t MIN_STACK = 4096;

struct Budget {
  // Instructions the call may take; at least 1. They are counted a block
  // of the emulator's at a time as each begins, and one at a time through
  // the block the budget ends in, so that the call stops after exactly
  // this many. A block cut short (by a fault, a port, a store into its own
  // bytes) counts whole, and what then runs afresh counts again.
  uint64_t instructions;
  // The host's time the call may keep the emulator busy, in nanoseconds, the
  // time of services marked Waits::YES left out. Code that rewrites itself
  // as it runs is translated afresh at each step, dozens of times slower
  // than ordinary code, and ends here rather than on its instruction count.
  int64_t host_ns;
};

enum class CallEnd {
  RETURNED,         // far return to the sentinel
  FAULT,            // memory outside the emulated PC
  BUDGET,           // ran out of instructions
  TIME_LIMIT,       // ran out of the host's time
  HALTED,           // HLT
  UNSUPPORTED_INT,  // an INT instruction, or a function, the table does not serve
  CPU_EXCEPTION,    // the CPU raised an exception (divide error, ...); its number in `interrupt`
  PORT_IO,          // IN or OUT
  INVALID_OPCODE,
  BAD_CALL,         // the entry, the stack or the arguments cannot be set up
  CRASHED,          // the emulator itself failed or outgrew its limits; the machine is gone
};

struct CallResult {
  CallEnd end;
  int16_t ax;  // the entry's int result when it returned, else -1
  // For UNSUPPORTED_INT: the interrupt and AH that were asked for; for
  // CPU_EXCEPTION the exception's number.
  uint8_t interrupt = 0;
  uint8_t function = 0;
  // Where the call stopped: the sentinel when it returned, else the
  // instruction it stopped at (or after, for an interrupt or HLT).
  uint16_t cs = 0;
  uint16_t ip = 0;
  // The instructions it ran (for a batch, the last call's), as the budget
  // counts them, when the machine counts them (count_instructions).
  uint64_t instructions = 0;
  // For a batch: the calls begun at its restart point.
  uint32_t restarts = 0;
  // When the machine counts them (count_code_page_stores): the module's
  // stores to a 4 KiB page holding code that has run, each of which takes
  // the emulator's slow path; those to the image's own pages apart from
  // the rest (the host's pages, the stack, the data, the module's memory).
  uint64_t image_code_stores = 0;
  uint64_t other_code_stores = 0;
};

struct FarAddress {
  uint16_t segment;
  uint16_t offset;
};

struct CallFrame {
  uint16_t data_segment;  // DS and ES on entry
  uint16_t stack_segment;
  // SP before the arguments and the return address are pushed, 0x10000 for
  // the top of the segment; at least MIN_STACK.
  uint32_t stack_top;
};

// A batch of calls made by the host's own code in emulated memory: each
// time that code runs the INT instruction at `at`, the next call begins,
// with the budget afresh; at most `calls` of them. The INT reached anywhere
// else is an ordinary interrupt.
struct BatchPoint {
  FarAddress at;
  uint32_t calls;
};

}  // namespace drivers::runtime
