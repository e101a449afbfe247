/*
 * Puts the end of a call into the module into words that continue a sentence begun with the
 * entry's name. what_ended picks the phrase by the kind of end and fills in numbers from the
 * result or from the budget the call ran under, so it must be given that same budget.
 */
#include "penplot/device/module_messages.h"

#include "platform/pc/crt_format.h"

namespace penplot {

using drivers::runtime::Budget;
using drivers::runtime::CallEnd;
using drivers::runtime::CallResult;

namespace {

// The exceptions a real-mode CPU raises by itself.
const char* exception_name(uint8_t number) {
  switch (number) {
    case 0x00: return "a divide error: a division by zero, or a quotient too large";
    case 0x01: return "a debug trap";
    case 0x05: return "a BOUND range exceeded";
    case 0x06: return "an invalid opcode";
    case 0x07: return "no coprocessor";
    case 0x0D: return "a general protection fault";
    case 0x10: return "a coprocessor error";
  }
  // Numbers without a case still get a noun, so the sentence in what_ended stays whole.
  return "an exception";
}

}  // namespace

std::string what_ended(const CallResult& r, Budget budget) {
  switch (r.end) {
    // In a failure message this is a negative result, since module_plot.cpp takes zero and above
    // as success.
    case CallEnd::RETURNED: return platform::crt_format("returned %d", r.ax);
    case CallEnd::FAULT: return "faulted: it reached memory outside the emulated PC";
    case CallEnd::BUDGET:
      return platform::crt_format("did not return within %llu instructions (a loop?)",
                                  static_cast<unsigned long long>(budget.instructions));
    case CallEnd::TIME_LIMIT:
      // The limit is held in nanoseconds and told in seconds: 2500000000 reads as 2.5 s.
      return platform::crt_format("did not return within its time limit of %.1f s (a loop, or code that rewrites itself?)",
                                  static_cast<double>(budget.host_ns) / 1e9);
    case CallEnd::HALTED: return "halted the CPU";
    case CallEnd::UNSUPPORTED_INT:
      return platform::crt_format("called INT %02Xh function %02Xh, which penplot does not serve", r.interrupt,
                                  r.function);
    case CallEnd::CPU_EXCEPTION:
      // For an exception, r.interrupt holds its number, so 0 is told as 00h with the divide error
      // text.
      return platform::crt_format("made the CPU raise exception %02Xh, %s", r.interrupt, exception_name(r.interrupt));
    case CallEnd::PORT_IO: return "used port I/O, which a module may not";
    case CallEnd::INVALID_OPCODE: return "ran into an invalid instruction";
    case CallEnd::BAD_CALL: return "cannot be called: its address lies outside the module";
    case CallEnd::CRASHED:
      return "brought down the emulator it ran in (an instruction the emulator cannot take, or code that "
             "outgrew its memory or time)";
  }
  return "ended";
}

}  // namespace penplot
