// corvid's command line: what the arguments ask for, before anything is
// read or shown. Without arguments corvid is the interactive program as it
// always was.
#pragma once
#include <string>
#include <vector>

#include "corvid/data/csv_import.h"
#include "corvid/state/chart_state.h"

namespace corvid {

enum class RunMode {
  Interactive,  // the screen, possibly with a state given at start
  Help,
  Version,
  Plot,         // the plot file, without a screen
  SaveCsv,      // a CSV file's data into a save file, without a screen
  Refused,      // the arguments make no sense: error says why
};

struct CommandLine {
  RunMode mode = RunMode::Interactive;
  std::string save_file;  // the state to start from, or to plot
  std::string csv_file;   // or the data to start from
  CsvKind kind = CsvKind::Detect;
  int16_t graph_type = -1;  // -1: the CSV kind's own chart
  std::string output;       // -o, or "" for the default name
  std::string error;
};

CommandLine parse_command_line(const std::vector<std::string>& args);

// The plot file's name when -o gives none: the input's with .PLT for its
// extension.
std::string default_plot_name(const std::string& input);

// What --help prints, and the first lines of it that follow a refusal.
std::string usage_text();
std::string help_text();
std::string version_text();

}  // namespace corvid
