#include "corvid/charts/category_chart.h"

#include <algorithm>
#include <cmath>

#include "corvid/charts/axes.h"
#include "corvid/charts/chart_types.h"
#include "corvid/charts/chart_notice.h"
#include "corvid/charts/grid.h"
#include "corvid/charts/hatch.h"
#include "corvid/charts/legend.h"
#include "corvid/charts/plot_layout.h"
#include "corvid/output/dashed_pen.h"
#include "corvid/output/pen.h"
#include "corvid/output/symbols.h"

namespace corvid {

namespace {

// A value so far from the lower bound that the difference overflows has no
// place on the page; its bar or point is not drawn.
bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Set k's bar: in its pen and hatching of its own when the sets are told
// apart, else the pattern of its letter as always.
void draw_bar(Pen& pen, const SeriesStyle* style, double x0, double x1, double y0, double y1, int k) {
  const int16_t set = static_cast<int16_t>(k);
  if (!style) {
    draw_hatched_box(pen, x0, x1, y0, y1, set);
    return;
  }
  SetPen in_pen(pen, style, set);
  draw_set_hatched_box(in_pen, x0, x1, y0, y1, set);
}

double clamped(double v, const AxisScale& y) {
  const double low = std::min(y.lower, y.upper), high = std::max(y.lower, y.upper);
  return v < low ? low : v > high ? high : v;
}

double page_y(double v, const AxisScale& y) { return (v - y.lower) * y.scale + PLOT_BOTTOM; }

// The room either side of a category's bars in a report's chart: the
// screens' tenth of an inch, less where the categories are many, so that
// the bars keep three fifths of their slot instead of shrinking to nothing.
double report_bar_gap(double slot) { return std::min(BAR_GAP, slot / 5); }

// Bars from zero: each from zero to its value, both held to the axis.
void draw_bars_from_zero(Pen& pen, const CategoryPlot& plot, int n, int m) {
  const AxisScale& y = plot.y;
  const double gap = report_bar_gap(plot.x_length / n);
  const double bw = (plot.x_length / n - 2 * gap) / m;
  const double base = page_y(clamped(0, y), y);
  for (int c = 0; c < n; ++c) {
    double x = c * plot.x_length / n + (PLOT_LEFT + gap);
    for (int k = 0; k < DATA_SET_COUNT; ++k) {
      if (!takes_part_in_categories(plot.state.data_sets[k])) continue;
      const double* cell = plot.table.cells[c][k];
      if (cell && std::isfinite(*cell)) {
        double top = page_y(clamped(*cell, y), y);
        if (finite(x, top) && top != base) draw_bar(pen, plot.style, x, x + bw, base, top, k);
      }
      x += bw;
    }
  }
}

// Stacks from zero: the positive values upward, the negative downward.
void draw_stacks_from_zero(Pen& pen, const CategoryPlot& plot, int n) {
  const AxisScale& y = plot.y;
  const double gap = report_bar_gap(plot.x_length / n);
  const double bw = plot.x_length / n - 2 * gap;
  for (int c = 0; c < n; ++c) {
    const double x = c * plot.x_length / n + (PLOT_LEFT + gap);
    double up = 0, down = 0;
    for (int k = 0; k < DATA_SET_COUNT; ++k) {
      const double* cell = plot.table.cells[c][k];
      if (!cell || !std::isfinite(*cell) || *cell == 0) continue;
      double& end = *cell > 0 ? up : down;
      const double from = page_y(clamped(end, y), y);
      end += *cell;
      const double to = page_y(clamped(end, y), y);
      if (finite(from, to) && from != to) draw_bar(pen, plot.style, x, x + bw, from, to, k);
    }
  }
}

}  // namespace

void draw_bars(Pen& pen, const CategoryPlot& plot) {
  const CategoryTable& table = plot.table;
  const AxisScale& y = plot.y;
  const double x_length = plot.x_length;
  const DataSet (&data_sets)[DATA_SET_COUNT] = plot.state.data_sets;
  int n = table.category_count;
  int m = 0;
  for (const DataSet& set : data_sets)
    if (takes_part_in_categories(set)) ++m;
  if (n < 1 || m < 1) return;
  if (plot.from_zero) {
    draw_bars_from_zero(pen, plot, n, m);
    return;
  }
  double bw = (x_length / n - 2 * BAR_GAP) / m;

  for (int c = 0; c < n; ++c) {
    double x = c * x_length / n + (PLOT_LEFT + BAR_GAP);
    for (int k = 0; k < DATA_SET_COUNT; ++k) {
      if (!takes_part_in_categories(data_sets[k])) continue;
      const double* cell = table.cells[c][k];
      if (cell && !(*cell < y.lower)) {
        double v = *cell > y.upper ? y.upper : *cell;
        double top = (v - y.lower) * y.scale + PLOT_BOTTOM;
        if (finite(x, top)) draw_bar(pen, plot.style, x, x + bw, PLOT_BOTTOM, top, k);
      }
      x += bw;
    }
  }
}

void draw_stacked_bars(Pen& pen, const CategoryPlot& plot) {
  const CategoryTable& table = plot.table;
  const AxisScale& y = plot.y;
  const double x_length = plot.x_length;
  const double y_length = plot.y_length;
  int n = table.category_count;
  if (n < 1) return;
  if (plot.from_zero) {
    draw_stacks_from_zero(pen, plot, n);
    return;
  }
  double bw = x_length / n - 2 * BAR_GAP;
  double frame_top = y_length + PLOT_BOTTOM;

  for (int c = 0; c < n; ++c) {
    double x = c * x_length / n + (PLOT_LEFT + BAR_GAP);
    double base = y.lower;
    double bottom = PLOT_BOTTOM;
    for (int k = 0; k < DATA_SET_COUNT; ++k) {
      const double* cell = table.cells[c][k];
      // A missing value adds nothing to the stack.
      if (!cell || std::isnan(*cell)) continue;
      double top = (*cell - base) * y.scale + bottom;
      if (top > frame_top) top = frame_top;
      if (!finite(bottom, top)) break;
      draw_bar(pen, plot.style, x, x + bw, bottom, top, k);
      base = 0;
      bottom = top;
    }
  }
}

void draw_category_lines(Pen& pen, const CategoryPlot& plot) {
  const CategoryTable& table = plot.table;
  const AxisScale& y = plot.y;
  const double x_length = plot.x_length;
  const DataSet (&data_sets)[DATA_SET_COUNT] = plot.state.data_sets;
  int n = table.category_count;
  if (n < 1) return;
  double w = x_length / n;

  for (int k = 0; k < DATA_SET_COUNT; ++k) {
    const DataSet& set = data_sets[k];
    if (!takes_part_in_categories(set)) continue;
    SetPen in_pen(pen, plot.style, static_cast<int16_t>(k));
    DashedPen line(in_pen, line_pattern(plot.style, set, static_cast<int16_t>(k)));
    int16_t stroke = PEN_MOVE;
    for (int c = 0; c < n; ++c) {
      const double* cell = table.cells[c][k];
      // A missing value breaks the line, as on the XY graph.
      if (cell && std::isnan(*cell)) {
        stroke = PEN_MOVE;
        continue;
      }
      if (!cell || *cell < y.lower || *cell > y.upper) continue;
      double x = (c + 0.5) * w + PLOT_LEFT;
      double py = (*cell - y.lower) * y.scale + PLOT_BOTTOM;
      if (!finite(x, py)) continue;
      if (set.representation != REP_SYMBOLS) line.plot_pen(x, py, stroke);
      if (set.representation != REP_LINES) line.plot_symbol(x, py, static_cast<int16_t>(k));
      stroke = PEN_DRAW;
    }
  }
}

AfterDrawing draw_category_chart(const ChartContext& chart) {
  Pen& pen = chart.pen;
  const ChartSettings& settings = chart.state.settings;
  const double x_length = chart.x.length;
  const double y_length = chart.y.length;
  CategoryTable table;
  build_category_table(chart.state.data_sets, &table);
  int n = table.category_count;
  if (n == 0) {
    show_no_data(pen);
    return AfterDrawing::Done;
  }

  draw_category_axis(pen, x_length, n, table.category_labels, settings.x_axis.title, chart.report);

  DataRange range = data_range(chart.state.data_sets, KIND_TEXT_NUMERIC, Coordinate::Y);
  // Bars and stacks for a report stand on zero, which their axis shows;
  // a line by category keeps its axis on its data.
  const bool from_zero = chart.report && chart.report->bars_from_zero && chart.type.marks != draw_category_lines;
  if (from_zero) {
    range.min = std::min(range.min, 0.0);
    range.max = std::max(range.max, 0.0);
  }
  if (from_zero && chart.type.stacks) {
    // Each stack reaches its positive sum up and its negative sum down.
    for (int c = 0; c < n; ++c) {
      double up = 0, down = 0;
      for (const double* cell : table.cells[c])
        if (cell) (*cell > 0 ? up : down) += *cell;
      range.max = std::max(range.max, up);
      range.min = std::min(range.min, down);
    }
  } else if (chart.type.stacks) {
    // The stacks must fit under an automatic upper bound; the smallest
    // single value still sets the lower one.
    for (int c = 0; c < n; ++c) {
      double sum = 0;
      for (const double* cell : table.cells[c])
        if (cell && !std::isnan(*cell)) sum += *cell;
      if (sum > range.max) range.max = sum;
    }
  }
  const bool round_ends = chart.report && chart.report->round_ends;
  AxisScale y = resolve_axis(range.min, range.max, chart.y.lower, chart.y.upper, chart.y.spacing, y_length,
                             !from_zero && !round_ends, round_ends);

  draw_value_axis(pen, settings, Axis::Y, y_length, y, settings.y_axis.title, chart.report);
  draw_plot_frame(pen, x_length, y_length);

  if (chart.type.marks)
    chart.type.marks(pen, CategoryPlot{chart.state, table, y, x_length, y_length, chart.style, from_zero});

  draw_graph_title(pen, settings, x_length, y_length);

  double y_step = y.spacing * y.scale;
  int16_t grid = settings.grid;
  if (grid == GRID_HORIZONTAL || grid == GRID_BOTH)
    draw_grid(pen, PLOT_LEFT, x_length + PLOT_LEFT, 0, PLOT_BOTTOM, y_length + PLOT_BOTTOM, y_step,
              GRID_HORIZONTAL);
  if (grid == GRID_VERTICAL || grid == GRID_BOTH) {
    double w = x_length / n;
    double x0 = 0.5 * w + PLOT_LEFT;
    draw_grid(pen, x0, (n - 1) * w + x0, w, PLOT_BOTTOM, y_length + PLOT_BOTTOM, y_step,
              GRID_VERTICAL);
  }

  draw_legend(pen, chart.state, chart.type.legend, KIND_TEXT_NUMERIC, chart.style);
  if (chart.full) draw_summary_note(pen, chart.state, chart.full->summary_note);
  return AfterDrawing::Done;
}

}  // namespace corvid
