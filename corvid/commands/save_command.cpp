/*
 * Asks for a name, opens a writer on it, writes the state and commits, with a message when the
 * opening or the commit fails.
 */
#include "corvid/commands/save_command.h"

#include "corvid/data/save_file.h"
#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/dos_files.h"

namespace corvid {

void save_command(ChartState& state) {
  char name[FILE_NAME_SIZE];
  ask_file_name("Enter the name of the file to store the current graph state [.SAV]: ", ".SAV", name);
  platform::DosFileWriter out;
  if (!out.open(name)) {
    show_message("Can't open save file...press any key to continue");
    return;
  }
  // Belongs between open and commit; from here on, commit's result decides whether a failure is
  // reported.
  write_save_file(out, state);
  // The old file is replaced only by a complete new one.
  if (!out.commit()) show_message("Can't write save file...press any key to continue");
}

}  // namespace corvid
