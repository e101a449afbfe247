/*
 * Runs the main menu and passes each choice to its command until Quit is confirmed. Commands work
 * on the shared settings and redraw only the fields they change, or the whole screen when more is
 * affected.
 */
#include "corvid/shell/main_loop.h"

#include "corvid/data/data_entry.h"
#include "corvid/data/save_file.h"
#include "corvid/output/view_plot.h"
#include "corvid/shell/chart_state.h"
#include "corvid/shell/console.h"
#include "corvid/shell/main_screen.h"
#include "corvid/shell/menus.h"
#include "corvid/shell/options.h"

namespace corvid {

void type_command() {
  int16_t choice = run_menu(0, TYPE_MENU_COUNT, type_menu);
  if (choice >= GRAPH_XY && choice <= GRAPH_PIE) {
    settings.graph_type = choice;
    // Field 13 is the graph type on the main screen.
    show_setting(13);
  }
}

void delete_command() {
  int16_t choice = run_menu(0, DELETE_MENU_COUNT, delete_menu);
  // Positions 0 to 4 are at once the data set's number and its field on the main screen; 5 is the
  // entire graph, and Quit falls through both tests.
  if (choice >= 0 && choice < DATA_SET_COUNT) {
    reset_data_set(choice);
    show_setting(choice);
  } else if (choice == 5) {
    reset_settings();
    draw_main_screen();
  }
}

bool quit_command() {
  clear_prompt_rows();
  con_write(20, 0, ATTR_BRIGHT, "Are you sure? ");
  int16_t key = read_key();
  if (key != 'y' && key != 'Y') return false;
  con_clear();
  con_set_cursor(0, 0);
  return true;
}

void main_loop() {
  reset_settings();
  draw_main_screen();
  int16_t last = 0;
  for (;;) {
    // The previous choice goes back into run_menu. The case numbers below are positions in
    // main_menu.
    last = run_menu(last, MAIN_MENU_COUNT, main_menu);
    switch (last) {
      case 0: type_command(); break;
      case 1: input_command(); break;
      case 2:
        view_command();
        // View switches to graphics mode and back, so the panel has to be drawn anew.
        draw_main_screen();
        break;
      case 3: plot_command(); break;
      case 4: save_command(); break;
      case 5: xtract_command(); break;
      case 6: options_command(); break;
      case 7: delete_command(); break;
      case 8:
        if (quit_command()) return;
        break;
      default: break;
    }
  }
}

}  // namespace corvid
