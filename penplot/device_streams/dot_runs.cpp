#include "penplot/device_streams/dot_runs.h"

#include <algorithm>
#include <tuple>

namespace penplot {

void add_dots(std::vector<PageDot> dots, double units_x, double units_y, double page_height, StreamDrawing* drawing) {
  std::sort(dots.begin(), dots.end(), [](const PageDot& a, const PageDot& b) {
    return std::tie(a.y, a.height, a.x) < std::tie(b.y, b.height, b.x);
  });
  // A head that steps less than its pins are apart (a 9-pin printer's
  // passes a third of a pin apart) prints rows at that step: each dot is
  // drawn a step high, from its top, so that its rows sit on the grid they
  // were printed on.
  long step = 0;
  for (std::size_t i = 0; i < dots.size(); ++i) {
    const long h = i > 0 && dots[i].y > dots[i - 1].y ? dots[i].y - dots[i - 1].y : dots[i].height;
    if (h > 0) step = step == 0 ? h : std::min(step, h);
    if (dots[i].height > 0) step = std::min(step, dots[i].height);
  }
  for (PageDot& d : dots) d.height = step;
  long lowest = 0;
  for (std::size_t i = 0; i < dots.size();) {
    const PageDot& first = dots[i];
    std::size_t k = i;
    long end = first.x + first.width;
    // Dots printed twice, or overlapping, join the run as touching ones do.
    while (k + 1 < dots.size() && dots[k + 1].y == first.y && dots[k + 1].height == first.height &&
           dots[k + 1].x <= end) {
      ++k;
      end = std::max(end, dots[k].x + dots[k].width);
    }
    // The round pen, as wide as the row is high, inks half its width past
    // the stroke's ends: they stand that far inside the run, or in its
    // middle when the run is narrower than the pen.
    const double y = (first.y + first.height / 2.0) / units_y;
    const double x0 = static_cast<double>(first.x) / units_x, x1 = static_cast<double>(end) / units_x;
    const double inset = std::min(first.height / 2.0 / units_y, (x1 - x0) / 2);
    add_dot_run(x0 + inset, x1 - inset, y, page_height, drawing);
    lowest = lowest == 0 ? first.height : std::min(lowest, first.height);
    i = k + 1;
  }
  if (lowest > 0) drawing->pen_width = lowest / units_y;
}

}  // namespace penplot
