#include "corvid/commands/type_command.h"

#include "corvid/shell/main_screen.h"
#include "corvid/shell/menu_tables.h"
#include "corvid/state/chart_state.h"

namespace corvid {

void type_command() {
  int16_t choice = run_menu(0, TYPE_MENU_COUNT, type_menu);
  if (choice >= GRAPH_XY && choice <= GRAPH_PIE) {
    settings.graph_type = choice;
    show_setting(FIELD_GRAPH_TYPE);
  }
}

}  // namespace corvid
