// The two routines saveadd is given: the break test, and the routine a
// module calls when a write failed, which waits a moment for the device
// (a plotter out of paper, a full buffer) and has the module try again a
// few times before it gives up.
#include <algorithm>
#include <chrono>
#include <thread>

#include "penplot/device/module_services.h"
#include "penplot/device/plot_break.h"

namespace penplot {

void callback_code(uint8_t interrupt, uint8_t out[CALLBACK_CODE_BYTES]) {
  const uint8_t code[CALLBACK_CODE_BYTES] = {0xB4, 0x00, 0xCD, interrupt, 0xCB};  // MOV AH,0; INT n; RETF
  for (int i = 0; i < CALLBACK_CODE_BYTES; ++i) out[i] = code[i];
}

void add_plot_callbacks(ServiceTable& table, ModuleServices& s) {
  // Asked every few strokes: answered where the module runs.
  table.add_value(BREAK_INTERRUPT, 0x00, [] { return static_cast<uint16_t>(plot_break_requested() ? 1 : 0); },
                  &s.break_tests);
  // Its pauses are the device's time, not the module's, but they are
  // bounded in a call and in the plot: a module that calls err for ever
  // is then given up at once, and its calls count against its own time.
  table.add(ERROR_INTERRUPT, 0x00, Waits::NO, [&s](Registers& r) {
    ++s.error_calls;
    if (plot_break_requested() || s.retries_left <= 0 || s.call_pauses >= s.max_call_pauses ||
        s.retry_pauses >= s.max_plot_pauses) {
      r.set(Reg::AX, 1);
      return Served::SERVED;
    }
    --s.retries_left;
    ++s.retry_pauses;
    ++s.call_pauses;
    // Slept in slices, so that Ctrl-C is not kept waiting.
    auto begun = std::chrono::steady_clock::now();
    for (int waited = 0; waited < s.retry_wait_ms && !plot_break_requested(); waited += 50)
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(50, s.retry_wait_ms - waited)));
    r.add_waiting(std::chrono::nanoseconds(std::chrono::steady_clock::now() - begun).count());
    r.set(Reg::AX, plot_break_requested() ? 1 : 0);
    return Served::SERVED;
  });
}

}  // namespace penplot
