// The two routines saveadd is given: the break test, and the routine a
// module calls when a write failed, which waits a moment for the device
// (a plotter out of paper, a full buffer) and has the module try again a
// few times before it gives up.
#include <chrono>
#include <thread>

#include "penplot/device/module_services.h"
#include "penplot/device/plot_break.h"

namespace penplot {

using drivers::runtime::Reg;
using drivers::runtime::Registers;
using drivers::runtime::Served;
using drivers::runtime::ServiceTable;
using drivers::runtime::Waits;

void callback_code(uint8_t interrupt, uint8_t out[CALLBACK_CODE_BYTES]) {
  const uint8_t code[CALLBACK_CODE_BYTES] = {0xB4, 0x00, 0xCD, interrupt, 0xCB};  // MOV AH,0; INT n; RETF
  for (int i = 0; i < CALLBACK_CODE_BYTES; ++i) out[i] = code[i];
}

void add_plot_callbacks(ServiceTable& table, ModuleServices& s) {
  // Asked every few strokes: answered where the module runs.
  table.add_value(BREAK_INTERRUPT, 0x00, [] { return static_cast<uint16_t>(plot_break_requested() ? 1 : 0); },
                  &s.break_tests);
  table.add(ERROR_INTERRUPT, 0x00, Waits::YES, [&s](Registers& r) {
    ++s.error_calls;
    if (plot_break_requested() || s.retries_left <= 0) {
      r.set(Reg::AX, 1);
      return Served::SERVED;
    }
    --s.retries_left;
    // Slept in slices, so that Ctrl-C is not kept waiting.
    for (int waited = 0; waited < s.retry_wait_ms && !plot_break_requested(); waited += 50)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    r.set(Reg::AX, plot_break_requested() ? 1 : 0);
    return Served::SERVED;
  });
}

}  // namespace penplot
