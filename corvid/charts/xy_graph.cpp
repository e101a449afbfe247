#include "corvid/charts/xy_graph.h"

#include <cmath>

#include "corvid/charts/axes.h"
#include "corvid/charts/axis_scale.h"
#include "corvid/charts/chart_notice.h"
#include "corvid/charts/chart_types.h"
#include "corvid/charts/grid.h"
#include "corvid/charts/legend.h"
#include "corvid/charts/plot_layout.h"
#include "corvid/charts/series_style.h"
#include "corvid/output/dashed_pen.h"
#include "corvid/output/pen.h"
#include "corvid/output/symbols.h"
#include "corvid/state/chart_state.h"

namespace corvid {

namespace {

bool plotted(const DataSet& set) { return set.kind == KIND_NUMERIC_NUMERIC && set.count >= 1; }

bool inside(double v, const AxisScale& axis) {
  // A value that is no finite number has no place on the axis at all.
  return std::isfinite(v) && !(v < axis.lower) && !(v > axis.upper);
}

void draw_set(Pen& pen, const DataSet& set, int16_t k, const AxisScale& xs, const AxisScale& ys) {
  int16_t stroke = PEN_MOVE;
  for (int i = 0; i < points_held(set); ++i) {
    const DataPoint& p = set.points[i];
    // A missing value (a NaN y, which only a CSV file read for a drawing
    // brings) breaks the line: nothing joins across it.
    if (std::isnan(p.y)) {
      stroke = PEN_MOVE;
      continue;
    }
    // A point outside the bounds is left out; the line then joins the last
    // point drawn to the next one inside.
    if (!inside(p.x, xs) || !inside(p.y, ys)) continue;
    double px = (p.x - xs.lower) * xs.scale + PLOT_LEFT;
    double py = (p.y - ys.lower) * ys.scale + PLOT_BOTTOM;
    if (set.representation != REP_SYMBOLS) pen.plot_pen(px, py, stroke);
    if (set.representation != REP_LINES) pen.plot_symbol(px, py, k);
    stroke = PEN_DRAW;
  }
}

}  // namespace

AfterDrawing draw_xy_graph(const ChartContext& chart) {
  Pen& pen = chart.pen;
  const ChartSettings& settings = chart.state.settings;
  const DataSet (&data_sets)[DATA_SET_COUNT] = chart.state.data_sets;
  const double x_length = chart.x.length;
  const double y_length = chart.y.length;
  bool any = false;
  for (const DataSet& set : data_sets) any = any || plotted(set);
  if (!any) {
    show_no_data(pen);
    return AfterDrawing::Done;
  }

  DataRange xr = data_range(data_sets, KIND_NUMERIC_NUMERIC, Coordinate::X);
  AxisScale xs = resolve_axis(xr.min, xr.max, chart.x.lower, chart.x.upper, chart.x.spacing, x_length, false);
  draw_value_axis(pen, settings, Axis::X, x_length, xs, settings.x_axis.title);

  DataRange yr = data_range(data_sets, KIND_NUMERIC_NUMERIC, Coordinate::Y);
  AxisScale ys = resolve_axis(yr.min, yr.max, chart.y.lower, chart.y.upper, chart.y.spacing, y_length, false);
  draw_value_axis(pen, settings, Axis::Y, y_length, ys, settings.y_axis.title);

  draw_plot_frame(pen, x_length, y_length);

  for (int16_t k = 0; k < DATA_SET_COUNT; ++k) {
    if (!plotted(data_sets[k])) continue;
    SetPen in_pen(pen, chart.style, k);
    DashedPen line(in_pen, line_pattern(chart.style, data_sets[k], k));
    draw_set(line, data_sets[k], k, xs, ys);
  }

  draw_graph_title(pen, settings, x_length, y_length);
  if (settings.grid != GRID_NEITHER)
    draw_grid(pen, PLOT_LEFT, x_length + PLOT_LEFT, xs.spacing * xs.scale, PLOT_BOTTOM,
              y_length + PLOT_BOTTOM, ys.spacing * ys.scale, settings.grid);
  draw_legend(pen, chart.state, chart.type.legend, KIND_NUMERIC_NUMERIC, chart.style);
  return AfterDrawing::Done;
}

}  // namespace corvid
