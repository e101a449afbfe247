#include "corvid/charts/xy_graph.h"

#include <cmath>

#include "corvid/charts/axes.h"
#include "corvid/charts/axis_scale.h"
#include "corvid/charts/chart_notice.h"
#include "corvid/charts/grid.h"
#include "corvid/charts/legend.h"
#include "corvid/charts/plot_layout.h"
#include "corvid/output/plot_device.h"
#include "corvid/output/symbols.h"
#include "corvid/state/chart_state.h"

namespace corvid {

namespace {

bool plotted(const DataSet& set) { return set.kind == KIND_NUMERIC_NUMERIC && set.count >= 1; }

bool inside(double v, const AxisScale& axis) {
  // A value that is no finite number has no place on the axis at all.
  return std::isfinite(v) && !(v < axis.lower) && !(v > axis.upper);
}

void draw_set(const DataSet& set, int16_t k, const AxisScale& xs, const AxisScale& ys) {
  int16_t pen = PEN_MOVE;
  for (int i = 0; i < points_held(set); ++i) {
    const DataPoint& p = set.points[i];
    // A point outside the bounds is left out; the line then joins the last
    // point drawn to the next one inside.
    if (!inside(p.x, xs) || !inside(p.y, ys)) continue;
    double px = (p.x - xs.lower) * xs.scale + PLOT_LEFT;
    double py = (p.y - ys.lower) * ys.scale + PLOT_BOTTOM;
    if (set.representation != REP_SYMBOLS) plot_pen(px, py, pen);
    if (set.representation != REP_LINES) plot_symbol(px, py, k);
    pen = PEN_DRAW;
  }
}

}  // namespace

void draw_xy_graph(double x_lower, double x_upper, double x_spacing, double x_length,
                   double y_lower, double y_upper, double y_spacing, double y_length) {
  bool any = false;
  for (const DataSet& set : data_sets) any = any || plotted(set);
  if (!any) {
    show_no_data();
    return;
  }

  DataRange xr = data_range(KIND_NUMERIC_NUMERIC, Coordinate::X);
  AxisScale xs = resolve_axis(xr.min, xr.max, x_lower, x_upper, x_spacing, x_length, false);
  draw_value_axis(Axis::X, x_length, xs, settings.x_axis.title);

  DataRange yr = data_range(KIND_NUMERIC_NUMERIC, Coordinate::Y);
  AxisScale ys = resolve_axis(yr.min, yr.max, y_lower, y_upper, y_spacing, y_length, false);
  draw_value_axis(Axis::Y, y_length, ys, settings.y_axis.title);

  draw_plot_frame(x_length, y_length);

  for (int16_t k = 0; k < DATA_SET_COUNT; ++k)
    if (plotted(data_sets[k])) draw_set(data_sets[k], k, xs, ys);

  draw_graph_title(x_length, y_length);
  if (settings.grid != GRID_NEITHER)
    draw_grid(PLOT_LEFT, x_length + PLOT_LEFT, xs.spacing * xs.scale, PLOT_BOTTOM,
              y_length + PLOT_BOTTOM, ys.spacing * ys.scale, settings.grid);
  draw_legend(true, KIND_NUMERIC_NUMERIC);
}

}  // namespace corvid
