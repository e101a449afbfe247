// Grid lines laid over a chart at the spacing of its labels.
#pragma once
#include <cstdint>

#include "corvid/output/pen.h"

namespace corvid {

// Horizontal lines from y0 to y1 every y_step, vertical ones from x0 to x1
// every x_step, or both, as the GridMode says.
void draw_grid(Pen& pen, double x0, double x1, double x_step, double y0, double y1, double y_step,
               int16_t mode);

}  // namespace corvid
