// corvid: charts from small tables of numbers, in a terminal, or from the
// command line without one.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvid/cli/batch_run.h"
#include "corvid/cli/command_line.h"
#include "corvid/cli/start_state.h"
#include "corvid/commands/main_loop.h"
#include "corvid/commands/xtract_command.h"
#include "corvid/shell/console.h"
#include "corvid/shell/main_screen.h"
#include "corvid/state/chart_state.h"
#include "platform/page/page_display.h"
#include "platform/pc/dos_write_signals.h"
#include "platform/terminal/terminal_host.h"

namespace {

// Returns the program's exit status: BATCH_FAILED when the CSV file does not load, 1 when the
// terminal does not start, otherwise the status carried by ProgramExit, or 0 when the main loop
// simply returns. The warnings go to stderr first, before the terminal host is started.
int run_interactive(const corvid::CommandLine& command) {
  if (!command.chart.nearest_note.empty())
    std::fprintf(stderr, "corvid: warning: %s\n", command.chart.nearest_note.c_str());
  for (const std::string& warning : command.warnings) std::fprintf(stderr, "corvid: warning: %s\n", warning.c_str());
  corvid::StartAction start;
  // The CSV file's state waits here while the main loop sets its defaults.
  corvid::ChartState csv_state;
  // A CSV file wins over a save file, and either over chart options alone. With none of them,
  // start stays empty and the main loop is handed an empty function.
  if (!command.csv_file.empty()) {
    corvid::StartState state = corvid::load_csv_state(command, &csv_state);
    if (!state.ok) {
      corvid::report_file_message(stderr, command.csv_file, state.error);
      return corvid::BATCH_FAILED;
    }
    for (const std::string& warning : state.warnings)
      corvid::report_file_message(stderr, command.csv_file, "warning: " + warning);
    corvid::apply_chart_options(command.chart, csv_state);
    // The state is captured by reference, so csv_state must outlive main_loop; it does, being
    // declared at the top of this function.
    start = [&csv_state](corvid::ChartState& state) {
      state = csv_state;
      corvid::draw_main_screen(state);
    };
  } else if (!command.save_file.empty()) {
    // The save file is read only when the action runs, so the command line's chart options are
    // applied after it and override what it brought. Without such options there is nothing more to
    // draw here.
    start = [&command](corvid::ChartState& state) {
      corvid::xtract_file(state, command.save_file.c_str());
      if (!command.chart_given) return;
      corvid::apply_chart_options(command.chart, state);
      corvid::draw_main_screen(state);
    };
  } else if (command.chart_given) {
    start = [&command](corvid::ChartState& state) {
      corvid::apply_chart_options(command.chart, state);
      corvid::draw_main_screen(state);
    };
  }

  platform::TerminalHost host("corvid", std::make_unique<platform::PageDisplay>());
  if (!host.start()) {
    std::fprintf(stderr, "corvid: %s\n", host.error().c_str());
    return 1;
  }
  corvid::console_attach(&host);
  int status = 0;
  // The program's chart state, for the whole run.
  corvid::ChartState state;
  // ProgramExit unwinds out of the loop to this point, so that host.stop() below runs on that way
  // out too.
  try {
    corvid::main_loop(state, start);
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  }
  host.stop();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  corvid::CommandLine command = corvid::parse_command_line(args);
  switch (command.mode) {
    case corvid::RunMode::Help:
      std::fputs(corvid::help_text().c_str(), stdout);
      return 0;
    case corvid::RunMode::Version:
      std::fputs(corvid::version_text().c_str(), stdout);
      return 0;
    case corvid::RunMode::Refused:
      std::fprintf(stderr, "corvid: %s\n%s", command.error.c_str(), corvid::usage_text().c_str());
      return 2;
    case corvid::RunMode::Plot:
    case corvid::RunMode::Export:
    case corvid::RunMode::SaveCsv:
      // Set up before run_batch starts, and only for the modes that run without the terminal.
      platform::dos_remove_temps_on_signals();
      return corvid::run_batch(command, stderr);
    case corvid::RunMode::Interactive:
      break;
  }
  return run_interactive(command);
}
