#include "corvid/cli/batch_run.h"

#include <string>

#include "corvid/cli/start_state.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/data/save_file.h"
#include "corvid/output/plot_device.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/dos_files.h"

namespace corvid {

namespace {

int write_plot_file(const std::string& name, std::FILE* messages) {
  platform::DosFileWriter file;
  if (!file.open(name)) {
    report_file_message(messages, name, "can't open plot file");
    return BATCH_FAILED;
  }
  configure_file_device(&file);
  // A notice that would wait for a key is in the file already; no one is
  // there to press it.
  draw_plot();
  bool written = file.commit();
  plot_device.file = nullptr;
  if (!written) {
    report_file_message(messages, name, "can't write plot file");
    return BATCH_FAILED;
  }
  return BATCH_DONE;
}

int write_state_file(const std::string& name, std::FILE* messages) {
  platform::DosFileWriter file;
  if (!file.open(name)) {
    report_file_message(messages, name, "can't open save file");
    return BATCH_FAILED;
  }
  write_save_file(file, settings, data_sets);
  if (!file.commit()) {
    report_file_message(messages, name, "can't write save file");
    return BATCH_FAILED;
  }
  return BATCH_DONE;
}

}  // namespace

void report_file_message(std::FILE* messages, const std::string& name, const std::string& text) {
  std::fprintf(messages, "corvid: %s: %s\n", name.c_str(), text.c_str());
}

int run_batch(const CommandLine& command, std::FILE* messages) {
  const bool from_csv = !command.csv_file.empty();
  const std::string& input = from_csv ? command.csv_file : command.save_file;
  StartState state = from_csv ? load_csv_state(command) : load_save_file_state(command.save_file);
  if (!state.ok) {
    report_file_message(messages, input, state.error);
    return BATCH_FAILED;
  }
  for (const std::string& warning : state.warnings)
    report_file_message(messages, input, "warning: " + warning);
  if (command.mode == RunMode::SaveCsv) return write_state_file(command.output, messages);
  return write_plot_file(command.output.empty() ? default_plot_name(input) : command.output, messages);
}

}  // namespace corvid
