// The console output DOS gives every program, as install and penplot both
// give it to module code: INT 21h 02h (the character in DL) and 09h (the text
// at DS:DX up to its '$'), AL left as DOS leaves it. Each program says where
// the text goes, and gives the clock its waits are timed on: what showing a
// text waits for outside the module (a bell's tone) is not the module's
// time.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "drivers/runtime/registers.h"
#include "drivers/runtime/services.h"

namespace drivers::runtime {

struct ConsoleOutput {
  // Shows the text of one service call; true when it waited for something
  // outside the module, whose time is then taken off the call's.
  std::function<bool(std::string_view text)> show;
  // Nanoseconds of a steady clock.
  std::function<int64_t()> clock_ns;
};

// Shows text as the output of the service call r is in, its wait added to r.
void show_console_text(const ConsoleOutput& console, Registers& r, std::string_view text);

// Adds INT 21h 02h and 09h to table, shown on console (copied into them).
void add_console_output_services(ServiceTable& table, const ConsoleOutput& console);

}  // namespace drivers::runtime
