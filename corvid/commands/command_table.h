// The nine commands of the main menu, in its order: what the main loop runs
// for the item chosen.
#pragma once

#include "corvid/shell/menu_tables.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// What the main loop does once a command has returned.
enum class AfterCommand { Stay, Quit };

struct Command {
  const char* name;  // the label of the main menu item it answers
  AfterCommand (*run)(ChartState& state);
};

extern const Command command_table[MAIN_MENU_COUNT];

}  // namespace corvid
