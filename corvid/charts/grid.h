// Grid lines laid over a chart at the spacing of its labels.
#pragma once
#include <cstdint>
#include <vector>

#include "corvid/output/pen.h"

namespace corvid {

// Horizontal lines from y0 to y1 every y_step, vertical ones from x0 to x1
// every x_step, or both, as the GridMode says.
void draw_grid(Pen& pen, double x0, double x1, double x_step, double y0, double y1, double y_step,
               int16_t mode);
// The same with the vertical lines at the page x given, the ticks of an
// axis whose ticks are not evenly spaced (the calendar's months).
void draw_grid_at(Pen& pen, const std::vector<double>& x_lines, double x0, double x1, double y0, double y1,
                  double y_step, int16_t mode);

}  // namespace corvid
