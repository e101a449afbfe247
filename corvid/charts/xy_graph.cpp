#include "corvid/charts/xy_graph.h"

#include <cmath>
#include <vector>

#include "corvid/charts/axes.h"
#include "corvid/charts/axis_scale.h"
#include "corvid/charts/chart_notice.h"
#include "corvid/charts/chart_types.h"
#include "corvid/charts/column_reduction.h"
#include "corvid/charts/date_axis.h"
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

// The range of the sets drawn, over every point each holds.
DataRange range_of(const ChartContext& chart, Coordinate coordinate) {
  if (!chart.full) return data_range(chart.state.data_sets, KIND_NUMERIC_NUMERIC, coordinate);
  DataRange range{AUTO_LOWER, AUTO_UPPER};
  for (int k = 0; k < DATA_SET_COUNT; ++k) {
    const DataSet& set = chart.state.data_sets[k];
    if (!plotted(set)) continue;
    PointSpan points = set_points(set, chart.full, k);
    for (size_t i = 0; i < points.size(); ++i) {
      double v = coordinate == Coordinate::X ? points.x(i) : points.y(i);
      if (!std::isfinite(v)) continue;
      if (v < range.min) range.min = v;
      if (v > range.max) range.max = v;
    }
  }
  return range;
}

void draw_set(Pen& pen, const DataSet& set, PointSpan points, int16_t k, const AxisScale& xs,
              const AxisScale& ys) {
  int16_t stroke = PEN_MOVE;
  for (size_t i = 0; i < points.size(); ++i) {
    const double x = points.x(i), y = points.y(i);
    // A missing value (a NaN y, which only a CSV file read for a drawing
    // brings) breaks the line: nothing joins across it.
    if (std::isnan(y)) {
      stroke = PEN_MOVE;
      continue;
    }
    // A point outside the bounds is left out; the line then joins the last
    // point drawn to the next one inside.
    if (!inside(x, xs) || !inside(y, ys)) continue;
    double px = (x - xs.lower) * xs.scale + PLOT_LEFT;
    double py = (y - ys.lower) * ys.scale + PLOT_BOTTOM;
    if (set.representation != REP_SYMBOLS) pen.plot_pen(px, py, stroke);
    if (set.representation != REP_LINES) pen.plot_symbol(px, py, k);
    stroke = PEN_DRAW;
  }
}

// A set of more points than the plot has pixel columns: the line through
// the points of each column that draw its pixels, then a symbol on each
// pixel a point falls in. Fewer points are drawn as the screens draw them.
void draw_long_set(Pen& pen, const DataSet& set, PointSpan points, int16_t k, const AxisScale& xs,
                   const AxisScale& ys, double pixels_per_inch) {
  const bool lines = set.representation != REP_SYMBOLS;
  const bool symbols = set.representation != REP_LINES;
  ColumnReduction line(pixels_per_inch);
  PixelsTaken pixels(pixels_per_inch);
  std::vector<PagePoint> marks;
  for (size_t i = 0; i < points.size(); ++i) {
    double x = points.x(i), y = points.y(i);
    if (std::isnan(y)) {
      if (lines) line.gap();
      continue;
    }
    if (!inside(x, xs) || !inside(y, ys)) continue;
    double px = (x - xs.lower) * xs.scale + PLOT_LEFT;
    double py = (y - ys.lower) * ys.scale + PLOT_BOTTOM;
    if (lines) line.add(px, py);
    if (symbols && pixels.take(px, py)) marks.push_back({px, py});
  }
  int16_t stroke = PEN_MOVE;
  for (const PagePoint& p : line.finish()) {
    if (std::isnan(p.x)) {
      stroke = PEN_MOVE;
      continue;
    }
    pen.plot_pen(p.x, p.y, stroke);
    stroke = PEN_DRAW;
  }
  for (const PagePoint& p : marks) pen.plot_symbol(p.x, p.y, k);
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

  DataRange xr = range_of(chart, Coordinate::X);
  const bool round_ends = chart.report && chart.report->round_ends;
  AxisScale xs =
      resolve_axis(xr.min, xr.max, chart.x.lower, chart.x.upper, chart.x.spacing, x_length, false, round_ends);
  // A report's X axis of dates is ticked on the calendar, its grid too.
  const DateTicks dates = chart.report && chart.report->x_dates
                              ? date_axis_ticks(settings.x_axis, xs, chart.report->x_digits_from_step)
                              : DateTicks{};
  if (!dates.ticks.empty())
    draw_date_axis(pen, x_length, xs, dates, settings.x_axis.title, chart.report->thin_labels);
  else
    draw_value_axis(pen, settings, Axis::X, x_length, xs, settings.x_axis.title, chart.report);

  DataRange yr = range_of(chart, Coordinate::Y);
  AxisScale ys =
      resolve_axis(yr.min, yr.max, chart.y.lower, chart.y.upper, chart.y.spacing, y_length, false, round_ends);
  draw_value_axis(pen, settings, Axis::Y, y_length, ys, settings.y_axis.title, chart.report);

  draw_plot_frame(pen, x_length, y_length);

  for (int16_t k = 0; k < DATA_SET_COUNT; ++k) {
    if (!plotted(data_sets[k])) continue;
    SetPen in_pen(pen, chart.style, k);
    DashedPen line(in_pen, line_pattern(chart.style, data_sets[k], k));
    PointSpan points = set_points(data_sets[k], chart.full, k);
    const double columns = x_length * (chart.full ? chart.full->pixels_per_inch : 0);
    if (chart.full && static_cast<double>(points.size()) > columns)
      draw_long_set(line, data_sets[k], points, k, xs, ys, chart.full->pixels_per_inch);
    else
      draw_set(line, data_sets[k], points, k, xs, ys);
  }

  draw_graph_title(pen, settings, x_length, y_length);
  if (settings.grid != GRID_NEITHER && !dates.ticks.empty()) {
    std::vector<double> x_lines;
    for (const AxisTick& t : dates.ticks) x_lines.push_back(t.x);
    draw_grid_at(pen, x_lines, PLOT_LEFT, x_length + PLOT_LEFT, PLOT_BOTTOM, y_length + PLOT_BOTTOM,
                 ys.spacing * ys.scale, settings.grid);
  } else if (settings.grid != GRID_NEITHER) {
    draw_grid(pen, PLOT_LEFT, x_length + PLOT_LEFT, xs.spacing * xs.scale, PLOT_BOTTOM,
              y_length + PLOT_BOTTOM, ys.spacing * ys.scale, settings.grid);
  }
  draw_legend(pen, chart.state, chart.type.legend, KIND_NUMERIC_NUMERIC, chart.style);
  if (chart.full) draw_summary_note(pen, chart.state, chart.full->summary_note);
  return AfterDrawing::Done;
}

}  // namespace corvid
