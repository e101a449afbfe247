// corvid: charts from small tables of numbers, in a terminal.
#include <cstdio>
#include <memory>

#include "corvid/state/chart_state.h"
#include "corvid/shell/console.h"
#include "corvid/commands/main_loop.h"
#include "platform/page/page_display.h"
#include "platform/terminal/terminal_host.h"

int main() {
  platform::TerminalHost host("corvid", std::make_unique<platform::PageDisplay>());
  if (!host.start()) {
    std::fprintf(stderr, "corvid: %s\n", host.error().c_str());
    return 1;
  }
  corvid::console_attach(&host);
  corvid::init_chart_state();
  int status = 0;
  try {
    corvid::main_loop();
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  }
  host.stop();
  return status;
}
