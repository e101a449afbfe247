// Shared by the charts: hatch-filled boxes, grid lines and the legend row.
#pragma once
#include <cstdint>

namespace corvid {

void draw_hatched_box(double x0, double x1, double y0, double y1, int16_t pattern);
void draw_grid(double x0, double x1, double x_step, double y0, double y1, double y_step,
               int16_t mode);
void draw_legend(bool use_symbols, int16_t kind);

}  // namespace corvid
