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

bool horizontal(int16_t mode) { return mode == GRID_HORIZONTAL || mode == GRID_BOTH; }
bool vertical(int16_t mode) { return mode == GRID_VERTICAL || mode == GRID_BOTH; }

void draw_horizontal_lines(Pen& pen, double x0, double x1, double y0, double y1, double y_step) {
  int n = line_count(y0, y1, y_step);
  for (int i = 0; i <= n; ++i) {
    double y = i * y_step + y0;
    pen.plot_pen(x0, y, PEN_MOVE);
    pen.plot_pen(x1, y, PEN_DRAW);
  }
}

// The x of every vertical line from x0 to x1 every x_step.
std::vector<double> evenly_spaced(double x0, double x1, double x_step) {
  std::vector<double> lines;
  int n = line_count(x0, x1, x_step);
  for (int i = 0; i <= n; ++i) lines.push_back(i * x_step + x0);
  return lines;
}

}  // namespace

void draw_grid(Pen& pen, double x0, double x1, double x_step, double y0, double y1, double y_step,
               int16_t mode) {
  draw_grid_at(pen, vertical(mode) ? evenly_spaced(x0, x1, x_step) : std::vector<double>{}, x0, x1, y0, y1,
               y_step, mode);
}

void draw_grid_at(Pen& pen, const std::vector<double>& x_lines, double x0, double x1, double y0, double y1,
                  double y_step, int16_t mode) {
  if (horizontal(mode)) draw_horizontal_lines(pen, x0, x1, y0, y1, y_step);
  if (vertical(mode))
    for (double x : x_lines) {
      pen.plot_pen(x, y0, PEN_MOVE);
      pen.plot_pen(x, y1, PEN_DRAW);
    }
}

}  // namespace corvid
