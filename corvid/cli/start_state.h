// The chart state a command line gives: the defaults, then a save file's
// state or a CSV file's data.
#pragma once
#include <string>
#include <vector>

#include "corvid/cli/command_line.h"
#include "corvid/state/point_span.h"

namespace corvid {

struct StartState {
  bool ok = false;
  std::string error;                  // why there is no state
  std::vector<std::string> warnings;  // what the CSV import kept back
  long long longest = 0;              // the points of the CSV file's longest set
  bool x_dates = false;               // its X values are dates, in years
};

// The save file as Xtract restores it, over the defaults: into *state.
StartState load_save_file_state(const std::string& name, ChartState* state);

// The CSV file's data over the defaults, and the chart the command line
// names, else the bar chart for Text-Numeric data and the XY graph for
// Numeric-Numeric: into *state, which the program takes when it is ready.
// With full, every point of the Numeric-Numeric sets goes there too.
StartState load_csv_state(const CommandLine& command, ChartState* state, FullSets* full = nullptr);

}  // namespace corvid
