// corvid's command line: what the arguments ask for, before anything is
// read or shown. Without arguments corvid is the interactive program as it
// always was.
#pragma once
#include <string>
#include <vector>

#include "corvid/cli/chart_options.h"
#include "corvid/data/csv_import.h"
#include "corvid/state/chart_state.h"
#include "penplot/lettering/lettering.h"
#include "penplot/picture/pen_colours.h"

namespace corvid {

enum class RunMode {
  Interactive,  // the screen, possibly with a state given at start
  Help,
  Version,
  Plot,         // the plot file, without a screen
  Export,       // the chart drawn into an SVG, PDF or PNG picture, without a screen
  SaveCsv,      // a CSV file's data into a save file, without a screen
  Refused,      // the arguments make no sense: error says why
};

// The name -o takes for standard output.
constexpr const char* STANDARD_OUTPUT = "-";

struct CommandLine {
  RunMode mode = RunMode::Interactive;
  std::string save_file;  // the state to start from, or to plot
  std::string csv_file;   // or the data to start from
  CsvRequest csv;         // how the CSV file becomes sets
  bool kind_given = false;
  int16_t graph_type = -1;  // -1: the CSV kind's own chart
  ChartOptions chart;       // laid over the state from the file
  bool chart_given = false;  // any of them
  std::string output;       // -o, or "" for the default name
  double dpi = 0;           // --dpi of an exported PNG, 0 for the picture's default
  double page_width = 0;    // --size of an exported picture, inches; 0 for the chart's own page
  double page_height = 0;
  penplot::LetterSpacing lettering = penplot::LetterSpacing::CELLS;  // --lettering
  bool pens = false;        // --pens: the sets told apart, each in its pen
  bool monochrome = false;  // --monochrome: told apart in black alone
  penplot::PenColours pen_colours;  // --pen-colours over the default colours
  bool pen_colours_given = false;
  std::string error;
  // What the command line left out of the chart (a title cut for the
  // screens or a save file), said before the run.
  std::vector<std::string> warnings;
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
