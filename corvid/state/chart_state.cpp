/*
 * Sets up and resets the chart state and keeps counts, digits and texts within their limits. The
 * resets build on each other: reset_state writes the defaults and empties the sets, and
 * init_chart_state blanks the memory before calling it. The constructor uses init_chart_state too,
 * so a new state equals a reinitialised one.
 */
#include "corvid/state/chart_state.h"

#include <cstring>

namespace corvid {

namespace {

void reset_axis(AxisSettings& axis) {
  axis.title[0] = '\0';
  axis.length = 6.0;
  axis.lower = AUTO_LOWER;
  axis.upper = AUTO_UPPER;
  axis.spacing = AUTO_SPACING;
  axis.label_format = FORMAT_FIXED;
  axis.digits = 2;
}

}  // namespace

AxisSettings& axis_settings(ChartSettings& settings, Axis axis) {
  return axis == Axis::X ? settings.x_axis : settings.y_axis;
}

const AxisSettings& axis_settings(const ChartSettings& settings, Axis axis) {
  return axis == Axis::X ? settings.x_axis : settings.y_axis;
}

// Limits the result without touching the field: a count of 250 reads as 100, -3 as 0.
int points_held(const DataSet& set) {
  if (set.count < 0) return 0;
  return set.count > MAX_POINTS ? MAX_POINTS : set.count;
}

int16_t digits_in_range(int16_t digits) {
  if (digits < 0) return 0;
  if (digits > 9) return 9;
  return digits;
}

void copy_text(char* dest, int size, const char* text) {
  if (size <= 0) return;
  int n = 0;
  // Stopping at size - 1 keeps room for the terminator: a size of 5 cuts "set1.sym" to "set1".
  while (n < size - 1 && text[n] != '\0') {
    dest[n] = text[n];
    ++n;
  }
  dest[n] = '\0';
}

namespace {

void empty_set(DataSet& ds) {
  ds.count = 0;
  ds.representation = REP_BOTH;
  ds.has_legend = false;
  ds.legend_title[0] = '\0';
}

// Leaves pie_last_angle alone, so reset_settings keeps the angle and init_chart_state has to clear
// it.
void reset_state(ChartSettings& s, DataSet (&sets)[DATA_SET_COUNT]) {
  s.graph_type = GRAPH_XY;
  s.graph_title[0] = '\0';
  reset_axis(s.x_axis);
  reset_axis(s.y_axis);
  s.grid = GRID_NEITHER;
  copy_text(s.symbol_set, sizeof s.symbol_set, "set1.sym");
  for (DataSet& ds : sets) empty_set(ds);
}

}  // namespace

ChartState::ChartState() { init_chart_state(*this); }

void reset_settings(ChartState& state) { reset_state(state.settings, state.data_sets); }

void reset_data_set(ChartState& state, int set) {
  if (set < 0 || set >= DATA_SET_COUNT) return;
  empty_set(state.data_sets[set]);
}

void init_chart_state(ChartState& state) {
  // The blanking must come before reset_state, or it would wipe the defaults; kind is set here
  // because reset_state does not touch it.
  std::memset(&state.settings, 0, sizeof state.settings);
  std::memset(state.data_sets, 0, sizeof state.data_sets);
  for (DataSet& ds : state.data_sets) ds.kind = KIND_TEXT_NUMERIC;
  state.pie_last_angle = 0;
  reset_state(state.settings, state.data_sets);
}

}  // namespace corvid
