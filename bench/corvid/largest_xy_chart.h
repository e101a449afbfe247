// The largest XY chart the program can hold, shared by the benchmarks: five
// Numeric-Numeric sets of 100 points, lines and symbols, a grid both ways,
// legend titles and all three titles.
#pragma once
#include <cmath>
#include <cstdio>

#include "corvid/charts/chart_context.h"
#include "corvid/charts/chart_types.h"
#include "corvid/charts/xy_graph.h"
#include "corvid/state/chart_state.h"

namespace bench_charts {

using namespace corvid;

inline void fill_largest_chart(ChartState& state) {
  init_chart_state(state);
  ChartSettings& settings = state.settings;
  for (int s = 0; s < DATA_SET_COUNT; ++s) {
    DataSet& set = state.data_sets[s];
    set.kind = KIND_NUMERIC_NUMERIC;
    set.count = MAX_POINTS;
    set.representation = REP_BOTH;
    set.has_legend = true;
    std::snprintf(set.legend_title, sizeof set.legend_title, "Measurements of set %c", 'A' + s);
    for (int i = 0; i < MAX_POINTS; ++i) {
      set.points[i].x = i * 0.5;
      set.points[i].y = 50.0 * std::sin(i * 0.11 + s) + 20.0 * s;
    }
  }
  copy_text(settings.graph_title, sizeof settings.graph_title, "Five sets of one hundred points");
  copy_text(settings.x_axis.title, sizeof settings.x_axis.title, "Time in seconds");
  copy_text(settings.y_axis.title, sizeof settings.y_axis.title, "Height");
  settings.grid = GRID_BOTH;
}

inline void draw_chart(Pen& pen, ChartState& state, double x_length, double y_length) {
  draw_xy_graph(chart_context(pen, state, chart_types[GRAPH_XY], x_length, y_length, x_length));
}

}  // namespace bench_charts
