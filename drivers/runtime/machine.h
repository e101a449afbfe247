// The emulated PC that module code runs in: 16-bit real-mode x86 in 1 MiB,
// never on the host CPU, never with access to host memory, and not in the
// program's process either: each Machine starts a contained process of its
// own (contained_pc.h) that holds the emulator, and talks to it over a
// narrow channel. The services the module calls are served here, in the
// program, from the table given. One Machine serves any number of far calls
// (a plot makes thousands), each with its own budget of instructions and of
// the host's time.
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
// Should the emulator itself fail (abort, run out of its memory or CPU
// time, stop answering), the call ends as CRASHED and the machine is gone:
// every later request fails, and a new Machine starts afresh.
//
// Code that is rewritten runs as rewritten: the engine notices the module's
// own writes over code it translated, and for the host's writes (load(),
// write(), a service writing a buffer) the machine notes which bytes have
// run as code and drops what was translated from any of them it writes.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "drivers/runtime/call_types.h"
#include "drivers/runtime/registers.h"
#include "drivers/runtime/services.h"

namespace drivers::runtime {

class Machine {
 public:
  // Starts the contained process with the 1 MiB mapped and zeroed, the
  // sentinel in place. Throws std::runtime_error when it cannot be started
  // or the emulator cannot be opened there.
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
  // the 1 MiB (or the machine is gone).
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
  // A call into the host's own code (which must lie within the loaded
  // image too) that makes a batch of calls into the module: each begins at
  // the INT of `point`, with `budget` afresh (call_types.h).
  CallResult call_batch(FarAddress entry, const CallFrame& frame, Budget budget, BatchPoint point);

  // Whether CallResult::instructions is told. The count itself is always
  // kept: it is the budget.
  void count_instructions(bool on) { counting_ = on; }
  // Whether calls count their stores to pages holding code (call_types.h),
  // the pages of [own_begin, own_end) as the module's own (all of the
  // loaded image when that is empty); it slows the emulator down: for
  // measuring, not for plotting.
  void count_code_page_stores(bool on, uint32_t own_begin = 0, uint32_t own_end = 0) {
    counting_stores_ = on;
    own_begin_ = own_begin;
    own_end_ = own_end;
  }

  // The registers as the last call left them (BP, SI, DI and SS, which a
  // module must keep, can be checked here).
  const Registers& registers() const;

  // False once the contained process has failed.
  bool alive() const;

  struct Link;

 private:
  CallResult run(FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame, Budget budget,
                 BatchPoint point);

  std::unique_ptr<Link> link_;
  bool counting_ = false;
  bool counting_stores_ = false;
  uint32_t own_begin_ = 0, own_end_ = 0;
};

}  // namespace drivers::runtime
