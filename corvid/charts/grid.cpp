#include "corvid/charts/grid.h"

#include <cmath>

#include "corvid/charts/axis_scale.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

namespace {

// The lines at a + i step for i = 0 to n, n as tick_count counts them, so
// every line meets a tick.
int line_count(double from, double to, double step) {
  // A step of no length (an axis drawn 0 inches long) lays one line only.
  if (!std::isfinite((to - from) / step)) return 0;
  return step_count(from, to, step);
}

}  // namespace

void draw_grid(Pen& pen, double x0, double x1, double x_step, double y0, double y1, double y_step,
               int16_t mode) {
  if (mode == GRID_HORIZONTAL || mode == GRID_BOTH) {
    int n = line_count(y0, y1, y_step);
    for (int i = 0; i <= n; ++i) {
      double y = i * y_step + y0;
      pen.plot_pen(x0, y, PEN_MOVE);
      pen.plot_pen(x1, y, PEN_DRAW);
    }
  }
  if (mode == GRID_VERTICAL || mode == GRID_BOTH) {
    int n = line_count(x0, x1, x_step);
    for (int i = 0; i <= n; ++i) {
      double x = i * x_step + x0;
      pen.plot_pen(x, y0, PEN_MOVE);
      pen.plot_pen(x, y1, PEN_DRAW);
    }
  }
}

}  // namespace corvid
