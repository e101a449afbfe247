// The settings of the Options screens given on the command line (--title,
// --x-min, --legend A=TEXT, ...): each value read as its screen reads the
// answer, and refused where the screen would read nothing from it. They are
// laid over the state a save file or a CSV file gave.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "corvid/output/dashed_pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

struct AxisOptions {
  std::optional<std::string> title;
  std::optional<double> length, lower, upper, spacing;
  std::optional<int16_t> label_format, digits;
};

struct ChartOptions {
  std::optional<std::string> title;
  AxisOptions x, y;
  std::optional<int16_t> grid;
  std::optional<std::string> legends[DATA_SET_COUNT];  // "" removes the legend
  std::optional<int16_t> representations[DATA_SET_COUNT];
  std::optional<LinePattern> patterns[DATA_SET_COUNT];  // not a setting: the series style's
  std::optional<std::string> symbol_set;
  // The first text given with characters that code page 437 lacks, drawn
  // as their nearest (or "?"), said once as a warning; "" when none.
  std::string nearest_note;
};

// One option of the table: its name without the dashes, what its value is
// called in the help, its help line, and what reads the value. A reader
// gives false with the reason when the value does not read.
struct ChartOption {
  const char* name;
  const char* value;
  const char* help;
  bool (*read)(const std::string& value, ChartOptions* options, std::string* why);
};

extern const ChartOption CHART_OPTIONS[];
extern const int CHART_OPTION_COUNT;

// The option of that name, or nullptr.
const ChartOption* find_chart_option(const std::string& name);

// The options given, laid over the state.
void apply_chart_options(const ChartOptions& options, ChartState& state);

// The titles and legends the options give are as long as a picture holds
// them (LONG_TEXT_MAX); for a run that shows them on the screens or writes
// a save file, each is cut to what the screens take, and the notes say what
// each cut left out.
std::vector<std::string> cut_to_screen_limits(ChartOptions* options);

}  // namespace corvid
