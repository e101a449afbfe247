#include "corvid/commands/xtract_command.h"

#include <cstring>

#include "corvid/data/save_file.h"
#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"
#include "corvid/shell/main_screen.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/dos_files.h"

namespace corvid {

namespace {

// The file is read over a copy of the current state, which is only taken
// once the whole file has read through.
ChartSettings new_settings;
DataSet new_sets[DATA_SET_COUNT];

}  // namespace

void xtract_command() {
  char name[FILE_NAME_SIZE];
  ask_file_name("Enter the name of the save file to be restored [.SAV]: ", ".SAV", name);
  platform::DosFileReader file;
  if (!file.open(name, true, FILE_READ_MAX)) {
    show_message("Can't open save file...press any key to continue");
    return;
  }
  new_settings = settings;
  std::memcpy(new_sets, data_sets, sizeof new_sets);
  bool valid = read_save_file(file, new_settings, new_sets);
  file.close();
  if (!valid) {
    show_message("Invalid save file...press any key to continue");
    return;
  }
  settings = new_settings;
  std::memcpy(data_sets, new_sets, sizeof new_sets);
  draw_main_screen();
}

}  // namespace corvid
