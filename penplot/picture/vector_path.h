// The drawing set on its page as a vector picture holds it: points of 1/72
// inch from the page's lower left, y upward, a polyline of one point drawn
// as a stroke of no length, which the round pen's ends make a dot.
#pragma once
#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"

namespace penplot {

constexpr double POINTS_PER_INCH = 72;
constexpr double PEN_WIDTH_POINTS = PEN_WIDTH_MM / 25.4 * POINTS_PER_INCH;

// visit(x, y, starts) for every point of polylines first to end; starts is
// true for a polyline's first point.
template <typename Visit>
void for_each_page_point(const Drawing& drawing, const Page& page, std::size_t first_polyline,
                         std::size_t end_polyline, Visit visit) {
  const std::vector<Point>& points = drawing.points();
  for (std::size_t i = first_polyline; i < end_polyline; ++i) {
    const std::size_t first = drawing.start(i), end = drawing.start(i + 1);
    for (std::size_t k = first; k < end; ++k) {
      Point p = page.place(points[k]);
      visit(p.x * POINTS_PER_INCH, p.y * POINTS_PER_INCH, k == first);
    }
    if (end - first == 1) {
      Point p = page.place(points[first]);
      visit(p.x * POINTS_PER_INCH, p.y * POINTS_PER_INCH, false);
    }
  }
}

// The same for every polyline.
template <typename Visit>
void for_each_page_point(const Drawing& drawing, const Page& page, Visit visit) {
  for_each_page_point(drawing, page, 0, drawing.polylines(), visit);
}

}  // namespace penplot
