#include "corvid/state/chart_state.h"

#include <cstring>

namespace corvid {

ChartSettings settings;
DataSet data_sets[DATA_SET_COUNT];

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

AxisSettings& axis_settings(Axis axis) { return axis == Axis::X ? settings.x_axis : settings.y_axis; }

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
  while (n < size - 1 && text[n] != '\0') {
    dest[n] = text[n];
    ++n;
  }
  dest[n] = '\0';
}

void reset_settings() {
  settings.graph_type = GRAPH_XY;
  settings.graph_title[0] = '\0';
  reset_axis(settings.x_axis);
  reset_axis(settings.y_axis);
  settings.grid = GRID_NEITHER;
  copy_text(settings.symbol_set, sizeof settings.symbol_set, "set1.sym");
  for (int set = 0; set < DATA_SET_COUNT; ++set) reset_data_set(set);
}

void reset_data_set(int set) {
  if (set < 0 || set >= DATA_SET_COUNT) return;
  DataSet& ds = data_sets[set];
  ds.count = 0;
  ds.representation = REP_BOTH;
  ds.has_legend = false;
  ds.legend_title[0] = '\0';
}

void init_chart_state() {
  std::memset(&settings, 0, sizeof settings);
  std::memset(data_sets, 0, sizeof data_sets);
  for (auto& ds : data_sets) ds.kind = KIND_TEXT_NUMERIC;
  reset_settings();
}

}  // namespace corvid
