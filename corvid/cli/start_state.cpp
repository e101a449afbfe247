#include "corvid/cli/start_state.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "corvid/charts/axis_scale.h"
#include "corvid/charts/chart_types.h"
#include "corvid/data/csv_import.h"
#include "corvid/data/csv_reader.h"
#include "corvid/data/save_file.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/dos_file_reason.h"
#include "platform/pc/dos_files.h"

namespace corvid {

namespace {

StartState failed(std::string why) {
  StartState s;
  s.error = std::move(why);
  return s;
}

// An X axis of dates counts in years: labels on whole years, without
// decimals, once the data span a year or more.
// The span is that of every point the chart draws, the full store's too.
void label_years(ChartState* state, const FullSets* full) {
  DataRange range = data_range(state->data_sets, KIND_NUMERIC_NUMERIC, Coordinate::X);
  for (int k = 0; full && k < DATA_SET_COUNT; ++k) {
    if (state->data_sets[k].count < 1 || !full->held[k]) continue;
    PointSpan points = set_points(state->data_sets[k], full, k);
    for (size_t i = 0; i < points.size(); ++i) {
      range.min = std::min(range.min, points.x(i));
      range.max = std::max(range.max, points.x(i));
    }
  }
  if (!(range.max - range.min >= 1)) return;
  state->settings.x_axis.spacing = std::max(1.0, nice_step(range.min, range.max));
  state->settings.x_axis.digits = 0;
}

// A set of more rows than the screens hold: a series (its X in order) is
// drawn as its line, where symbols would cover one another and the line
// from end to end; a scatter as its points, which a line through them in
// the file's order would hide. --draw says otherwise.
int16_t long_set_representation(const std::vector<PlotPoint>& points) {
  double last = -INFINITY;
  for (const PlotPoint& p : points) {
    if (std::isnan(p.x)) continue;
    if (p.x < last) return REP_SYMBOLS;
    last = p.x;
  }
  return REP_LINES;
}

}  // namespace

StartState load_save_file_state(const std::string& name, ChartState* state) {
  init_chart_state(*state);
  switch (restore_save_file(name, *state)) {
    case SaveFileRestore::CannotOpen:
      return failed("can't open save file: " + platform::dos_read_failure_reason(name, FILE_READ_MAX));
    case SaveFileRestore::Invalid:
      return failed("invalid save file");
    case SaveFileRestore::Restored:
      break;
  }
  StartState s;
  s.ok = true;
  return s;
}

StartState load_csv_state(const CommandLine& command, ChartState* state, FullSets* full) {
  init_chart_state(*state);
  CsvReader reader;
  if (!reader.open_file(command.csv_file))
    return failed("can't open CSV file: " + platform::dos_read_failure_reason(command.csv_file));
  CsvImport import = import_csv(reader, command.csv, state->data_sets, full);
  StartState s;
  s.warnings = std::move(import.warnings);
  if (!import.ok) {
    s.error = import.error;
    return s;
  }
  state->settings.graph_type =
      command.graph_type >= 0 ? command.graph_type : default_chart_type(import.kind).code;
  s.longest = import.longest;
  s.x_dates = import.x_dates;
  for (int k = 0; full && k < DATA_SET_COUNT; ++k)
    if (full->held[k] && full->points[k].size() > static_cast<size_t>(MAX_POINTS))
      state->data_sets[k].representation = long_set_representation(full->points[k]);
  if (import.x_dates) label_years(state, full);
  s.ok = true;
  return s;
}

}  // namespace corvid
