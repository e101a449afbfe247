#include "penplot/page_render.h"

namespace penplot {

void draw_page(cairo_t* cr, const Drawing& drawing, const Page& page, double units_per_inch) {
  // The pen is the same on the page whatever the drawing's scale.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, PEN_WIDTH_MM / 25.4 * units_per_inch);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Points are turned into the page's units here rather than by cairo's
  // matrix, so that vector files hold plain page coordinates.
  const std::vector<Point>& points = drawing.points();
  // Vector files get one path for the whole page: overlaps are simply ink
  // on ink. An image is stroked a line at a time, which cairo rasterises
  // much faster than one path crossing itself thousands of times.
  const bool raster = cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
  for (std::size_t i = 0; i < drawing.polylines(); ++i) {
    for (std::size_t k = drawing.start(i); k < drawing.start(i + 1); ++k) {
      Point p = page.place(points[k]);
      double x = p.x * units_per_inch, y = (page.height - p.y) * units_per_inch;
      if (k == drawing.start(i))
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    // A polyline of one point is the pen set down: a dot.
    if (drawing.start(i + 1) - drawing.start(i) == 1) cairo_rel_line_to(cr, 0, 0);
    if (raster) cairo_stroke(cr);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace penplot
