/*
 * Restores a save file into the state and reports the outcome, with the question kept apart from
 * the restoring so that a name known beforehand takes the same path.
 */
#include "corvid/commands/xtract_command.h"

#include "corvid/data/save_file.h"
#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"
#include "corvid/shell/main_screen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

void xtract_command(ChartState& state) {
  char name[FILE_NAME_SIZE];
  ask_file_name("Enter the name of the save file to be restored [.SAV]: ", ".SAV", name);
  xtract_file(state, name);
}

void xtract_file(ChartState& state, const char* name) {
  switch (restore_save_file(name, state)) {
    case SaveFileRestore::CannotOpen:
      show_message("Can't open save file...press any key to continue");
      return;
    case SaveFileRestore::Invalid:
      show_message("Invalid save file...press any key to continue");
      return;
    case SaveFileRestore::Restored:
      // Any setting or set may have changed, so the whole screen is redrawn, not single fields.
      draw_main_screen(state);
      return;
  }
}

}  // namespace corvid
