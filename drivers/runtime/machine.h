// The emulated PC that module code runs in: 16-bit real-mode x86 in 1 MiB,
// never on the host CPU, never with access to host memory. One Machine is
// one engine; it serves any number of far calls (a plot makes thousands),
// each with its own budget of instructions and of the host's time.
//
// Use:
//   ServiceTable services;              // what the module may call (services.h)
//   services.add(0x21, 0x02, Waits::NO, my_char_out);
//   Machine pc(services);               // the table must outlive the machine
//   pc.load(0x1000, image, len);        // the image at 1000:0000
//   CallResult r = pc.call({0x1000, entry}, {x1, y1, x2, y2},
//                          {data_segment, stack_segment, 0x10000}, budget);
//   if (r.end == CallEnd::RETURNED) use(r.ax);
//
// A call is far, in the C convention: the arguments are pushed right to
// left, so that the first lies at SS:SP+4 on entry, and the return address
// leads to a sentinel outside conventional memory; the call is over when
// CS:IP reaches it. DS = ES = the frame's data segment, the general
// registers start at 0. A routine of the host that the module is to call
// far (a callback handed to it) is put in place by host_routine().
//
// Code that is rewritten runs as rewritten: the engine notices the module's
// own writes over code it translated, and for the host's writes (load(),
// write(), a service writing a buffer) the machine notes which bytes have
// run as code and drops what was translated from any of them it writes.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "drivers/runtime/registers.h"
#include "drivers/runtime/services.h"

namespace drivers::runtime {

// Memory below this is the module's and the host's to share out.
constexpr uint32_t CONVENTIONAL_MEMORY = 0xA0000;
// Every call returns here, a byte of HLT outside conventional memory.
constexpr uint16_t SENTINEL_SEGMENT = 0xF000;
constexpr uint16_t SENTINEL_OFFSET = 0x0000;
// The least stack a call gets, below its stack top.
constexpr uint32_t MIN_STACK = 4096;

struct Budget {
  // Instructions the call may take; at least 1.
  uint64_t instructions;
  // The host's time the call may keep the emulator busy, in nanoseconds, the
  // time of services marked Waits::YES left out. Code that rewrites itself
  // as it runs is translated afresh at each step, dozens of times slower
  // than ordinary code, and ends here rather than on its instruction count.
  int64_t host_ns;
};

enum class CallEnd {
  RETURNED,         // far return to the sentinel
  FAULT,            // memory outside the emulated PC, or a CPU fault
  BUDGET,           // ran out of instructions (or of the host's time for them)
  HALTED,           // HLT
  UNSUPPORTED_INT,  // an interrupt (a CPU exception too) or function the table does not serve
  PORT_IO,          // IN or OUT
  INVALID_OPCODE,
  BAD_CALL,         // the entry, the stack or the arguments cannot be set up
};

struct CallResult {
  CallEnd end;
  int16_t ax;  // the entry's int result when it returned, else -1
  // For UNSUPPORTED_INT: the interrupt and AH that were asked for.
  uint8_t interrupt = 0;
  uint8_t function = 0;
  // Where the call stopped: the sentinel when it returned, else the
  // instruction it stopped at (or after, for an interrupt or HLT).
  uint16_t cs = 0;
  uint16_t ip = 0;
  // The instructions it ran, when the machine counts them (count_instructions).
  uint64_t instructions = 0;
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

class Machine {
 public:
  // Opens the engine with the 1 MiB mapped and zeroed, the sentinel in
  // place. Throws std::runtime_error when the emulator cannot be opened.
  explicit Machine(const ServiceTable& services);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Puts the image at segment:0000 and takes it as the code that calls may
  // enter. False, with nothing changed, when it does not end within
  // conventional memory.
  bool load(uint16_t segment, const uint8_t* bytes, size_t len);

  // Puts a far routine at `at` that module code may call: MOV AH,function /
  // INT interrupt / RETF, so that the table's service for the pair answers
  // it, in AX. Place it clear of the image, the stack and the module's
  // memory (above conventional memory, beside the sentinel, say).
  bool host_routine(FarAddress at, uint8_t interrupt, uint8_t function);

  // The emulated memory from the host's side. False when the range leaves
  // the 1 MiB.
  bool read(uint32_t at, void* out, size_t len) const;
  bool write(uint32_t at, const void* bytes, size_t len);

  // Calls `entry`, which must lie within the loaded image, with `args`
  // (each a 16-bit word) on a stack that must lie in conventional memory
  // clear of the image. An exception thrown by a service stops the call and
  // is rethrown here; the machine stays usable.
  CallResult call(FarAddress entry, std::initializer_list<uint16_t> args, const CallFrame& frame,
                  Budget budget);
  CallResult call(FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame,
                  Budget budget);

  // Counts the instructions of every call from now on (or no longer). It
  // slows the emulator down: for measuring, not for plotting.
  void count_instructions(bool on);

  // The registers as the last call left them (BP, SI, DI and SS, which a
  // module must keep, can be checked here).
  const Registers& registers() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace drivers::runtime
