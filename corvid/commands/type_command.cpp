#include "corvid/commands/type_command.h"

#include "corvid/shell/main_screen.h"
#include "corvid/shell/menu_tables.h"
#include "corvid/state/chart_state.h"

namespace corvid {

void type_command(ChartState& state) {
  int16_t choice = run_menu(0, TYPE_MENU_COUNT, type_menu.data());
  // The last item, Quit, is the one past the types.
  if (choice >= 0 && choice < GRAPH_TYPE_COUNT) {
    state.settings.graph_type = choice;
    show_setting(state, FIELD_GRAPH_TYPE);
  }
}

}  // namespace corvid
