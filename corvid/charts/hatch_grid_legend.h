// Shared by the charts: hatch-filled boxes, grid lines and the legend row.
#pragma once
#include <cstdint>

namespace corvid {

void draw_hatched_box(double x0, double x1, double y0, double y1, int16_t pattern);
void draw_grid(double x0, double x1, double x_step, double y0, double y1, double y_step,
               int16_t mode);
void draw_legend(bool use_symbols, int16_t kind);

// Where draw_legend puts its entries on the active target: the key of entry
// i starts at x[i] on the row's base line y, its title at x[i] + lead. Only
// the entries that fit are listed (on the screen the row ends at the last
// pixel column).
struct LegendLayout {
  int count;
  int16_t sets[5];
  double x[5];
  double y;
  double lead;
  double sx;  // half the symbol key's width and height
  double sy;
};
LegendLayout layout_legend(bool use_symbols, int16_t kind);

}  // namespace corvid
