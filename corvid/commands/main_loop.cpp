/*
 * Runs the program as a cycle of menu choice and table call, which ends when a command returns
 * Quit.
 */
#include "corvid/commands/main_loop.h"

#include "corvid/commands/command_table.h"
#include "corvid/shell/main_screen.h"
#include "corvid/shell/menu_tables.h"
#include "corvid/state/chart_state.h"

namespace corvid {

void main_loop(ChartState& state, const StartAction& start) {
  reset_settings(state);
  draw_main_screen(state);
  // Must follow the reset, which would otherwise undo the settings it brings in.
  if (start) start(state);
  int16_t last = 0;
  for (;;) {
    last = run_menu(last, MAIN_MENU_COUNT, main_menu);
    // Keeps the index inside command_table; a choice outside it just asks again.
    if (last < 0 || last >= MAIN_MENU_COUNT) continue;
    if (command_table[last].run(state) == AfterCommand::Quit) return;
  }
}

}  // namespace corvid
