#include "corvid/cli/start_state.h"

#include <string>

#include "corvid/data/csv_import.h"
#include "corvid/data/save_file.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/dos_files.h"

namespace corvid {

namespace {

StartState failed(std::string why) {
  StartState s;
  s.error = std::move(why);
  return s;
}

}  // namespace

StartState load_save_file_state(const std::string& name) {
  init_chart_state();
  switch (restore_save_file(name, settings, data_sets)) {
    case SaveFileRestore::CannotOpen:
      return failed("can't open save file");
    case SaveFileRestore::Invalid:
      return failed("invalid save file");
    case SaveFileRestore::Restored:
      break;
  }
  StartState s;
  s.ok = true;
  return s;
}

StartState load_csv_state(const CommandLine& command, ChartState* state) {
  init_chart_state(*state);
  std::string bytes;
  if (!platform::dos_read_whole_file(command.csv_file, FILE_READ_MAX, &bytes)) return failed("can't open CSV file");
  CsvImport import = import_csv(bytes, command.kind, state->data_sets);
  if (!import.ok) return failed(import.error);
  if (command.graph_type >= 0)
    state->settings.graph_type = command.graph_type;
  else
    state->settings.graph_type = import.kind == KIND_NUMERIC_NUMERIC ? GRAPH_XY : GRAPH_BAR;
  StartState s;
  s.ok = true;
  s.warnings = std::move(import.warnings);
  return s;
}

}  // namespace corvid
