/*
 * Resets one data set or the graph from a menu choice and redraws what the choice affects; any
 * other choice changes nothing.
 */
#include "corvid/commands/delete_command.h"

#include "corvid/shell/main_screen.h"
#include "corvid/shell/menu_tables.h"
#include "corvid/state/chart_state.h"

namespace corvid {

namespace {
// The delete menu's item after the five sets.
constexpr int16_t DELETE_GRAPH = DATA_SET_COUNT;
}  // namespace

void delete_command(ChartState& state) {
  int16_t choice = run_menu(0, DELETE_MENU_COUNT, delete_menu);
  if (choice >= 0 && choice < DATA_SET_COUNT) {
    reset_data_set(state, choice);
    // The sets' fields follow FIELD_SET_A in set order, so choice 2 redraws FIELD_SET_A + 2.
    show_setting(state, FIELD_SET_A + choice);
  } else if (choice == DELETE_GRAPH) {
    reset_settings(state);
    draw_main_screen(state);
  }
}

}  // namespace corvid
