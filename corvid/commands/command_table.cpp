/*
 * Gives the main loop one function of the same shape for each main menu item, wrapping the
 * commands so that each call also tells whether the program goes on.
 */
#include "corvid/commands/command_table.h"

#include "corvid/commands/delete_command.h"
#include "corvid/commands/input_command.h"
#include "corvid/commands/options_command.h"
#include "corvid/commands/plot_command.h"
#include "corvid/commands/quit_command.h"
#include "corvid/commands/save_command.h"
#include "corvid/commands/type_command.h"
#include "corvid/commands/view_command.h"
#include "corvid/commands/xtract_command.h"
#include "corvid/shell/main_screen.h"

namespace corvid {

namespace {

// The command is a template argument, so each use makes a function of its own that fits the plain
// run pointer, which could carry no captured command.
template <void (*command)(ChartState&)>
AfterCommand stay(ChartState& state) {
  command(state);
  return AfterCommand::Stay;
}

// View leaves the text screen cleared behind it.
AfterCommand view_then_main_screen(ChartState& state) {
  view_command(state);
  draw_main_screen(state);
  return AfterCommand::Stay;
}

AfterCommand quit_when_sure(ChartState&) { return quit_command() ? AfterCommand::Quit : AfterCommand::Stay; }

}  // namespace

// The main loop indexes this table with the menu's choice, so its order must match main_menu:
// choice 0 runs Type, choice 8 Quit.
const Command command_table[MAIN_MENU_COUNT] = {
    {"Type", stay<type_command>},
    {"Input", stay<input_command>},
    {"View", view_then_main_screen},
    {"Plot", stay<plot_command>},
    {"Save", stay<save_command>},
    {"Xtract", stay<xtract_command>},
    {"Options", stay<options_command>},
    {"Delete", stay<delete_command>},
    {"Quit", quit_when_sure},
};

}  // namespace corvid
