// The options menu and the screens that ask one thing each: titles, how each
// set is drawn, legend titles, the grid and the symbol set.
#include "corvid/commands/options_command.h"

#include "corvid/commands/axis_options.h"
#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"
#include "corvid/shell/main_screen.h"
#include "corvid/shell/menu_tables.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// Each screen returns here when it is done, and the menu runs again with the last choice handed
// back to run_menu. The case numbers are menu positions, so a new item in options_menu needs its
// case at the same place.
void options_command(ChartState& state) {
  int16_t last = 0;
  for (;;) {
    last = run_menu(last, OPTIONS_MENU_COUNT, options_menu);
    switch (last) {
      case 0: edit_axis(state, Axis::X); break;
      case 1: edit_axis(state, Axis::Y); break;
      case 2: edit_titles(state); break;
      case 3: edit_representation(state); break;
      case 4: edit_legend(state); break;
      case 5: edit_grid(state); break;
      case 6: edit_symbol_set(state); break;
      // A result outside 0 to 6, negative ones included, leaves the options.
      default: return;
    }
  }
}

// Titles are edited in place: the prompt gets the settings' own buffer, and the matching field of
// the main screen is redrawn straight after. Each size passed is the longest title plus one for
// the terminating zero.
void edit_titles(ChartState& state) {
  ChartSettings& settings = state.settings;
  int16_t last = 0;
  for (;;) {
    last = run_menu(last, TITLES_MENU_COUNT, titles_menu);
    if (last < 0 || last > 2) return;
    clear_prompt_rows();
    switch (last) {
      case 0:
        prompt_stored_text(PROMPT_ROW, 0, ATTR_BRIGHT, "Enter the overall graph title: ", settings.graph_title,
                           GRAPH_TITLE_MAX + 1);
        show_setting(state, FIELD_GRAPH_TITLE);
        break;
      case 1:
        prompt_stored_text(PROMPT_ROW, 0, ATTR_BRIGHT, "Enter the title for the X axis: ",
                           settings.x_axis.title, X_TITLE_MAX + 1);
        show_setting(state, FIELD_X_TITLE);
        break;
      // Only 2 arrives here, since the range check before the switch lets through 0 to 2.
      default:
        prompt_stored_text(PROMPT_ROW, 0, ATTR_BRIGHT, "Enter the title for the Y axis: ",
                           settings.y_axis.title, Y_TITLE_TYPED_MAX + 1);
        show_setting(state, FIELD_Y_TITLE);
        break;
    }
  }
}

// Both menus must give a usable choice before anything is stored, so leaving either one keeps the
// set's representation as it was.
void edit_representation(ChartState& state) {
  int16_t set = run_menu(0, SET_MENU_COUNT, set_menu);
  if (set < 0 || set >= DATA_SET_COUNT) return;
  int16_t choice = run_menu(0, REPRESENTATION_MENU_COUNT, representation_menu);
  // The menu position is stored as the code itself, so the menu's items must stand in the order of
  // the REP_ codes, from REP_LINES to REP_BOTH.
  if (choice < REP_LINES || choice > REP_BOTH) return;
  state.data_sets[set].representation = choice;
}

// The title and has_legend change together: a typed title turns the legend on, and an empty answer
// clears the title and turns it off.
void edit_legend(ChartState& state) {
  int16_t set = run_menu(0, SET_MENU_COUNT, set_menu);
  if (set < 0 || set >= DATA_SET_COUNT) return;
  clear_prompt_rows();
  DataSet& ds = state.data_sets[set];
  char answer[LEGEND_TITLE_MAX + 1];
  prompt_stored_text(PROMPT_ROW, 0, ATTR_BRIGHT, "Enter the legend title for the selected data set: ", answer,
                     sizeof answer);
  copy_text(ds.legend_title, sizeof ds.legend_title, answer);
  ds.has_legend = answer[0] != '\0';
}

void edit_grid(ChartState& state) {
  int16_t choice = run_menu(0, GRID_MENU_COUNT, grid_menu);
  // As with the representation, the position is the code, and a choice outside the grid codes
  // leaves the setting alone.
  if (choice < GRID_HORIZONTAL || choice > GRID_NEITHER) return;
  state.settings.grid = choice;
}

void edit_symbol_set(ChartState& state) {
  ChartSettings& settings = state.settings;
  // The name is asked into a buffer of file name size and then copied, because the setting can
  // hold less than was typed.
  char name[FILE_NAME_SIZE];
  ask_file_name("Enter the file specification of the new symbol set [.SYM]: ", ".SYM", name,
                FileNameText::Stored);
  // The extension is kept as far as the setting holds: a name of more than
  // 11 characters without a period keeps only the start of ".SYM".
  copy_text(settings.symbol_set, sizeof settings.symbol_set, name);
}

}  // namespace corvid
