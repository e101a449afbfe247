/*
 * Both services show their text through one helper that times it, and each handler keeps its own
 * copy of the console.
 */
#include "drivers/runtime/console_output.h"

#include <optional>
#include <string>

namespace drivers::runtime {

// The clock is read before showing, as only the result tells whether that time counts as waiting.
void show_console_text(const ConsoleOutput& console, Registers& r, std::string_view text) {
  const int64_t before = console.clock_ns();
  if (console.show(text)) r.add_waiting(console.clock_ns() - before);
}

void add_console_output_services(ServiceTable& table, const ConsoleOutput& console) {
  // Waits::NO here, since the engine's add_waiting does nothing for a service marked Waits::YES.
  table.add(0x21, 0x02, Waits::NO, [console](Registers& r) {
    const char ch = static_cast<char>(r.dl());
    show_console_text(console, r, std::string_view(&ch, 1));
    r.set_al(r.dl());
    return Served::SERVED;
  });
  table.add(0x21, 0x09, Waits::NO, [console](Registers& r) {
    // The text must end in '$' within the segment it starts in.
    std::optional<std::string> text = r.read_text(r.ds_dx(), '$', 0x10000);
    // Nothing has been shown yet, so a failed read prints no partial text.
    if (!text) return Served::BAD_ACCESS;
    show_console_text(console, r, *text);
    r.set_al('$');
    return Served::SERVED;
  });
}

}  // namespace drivers::runtime
