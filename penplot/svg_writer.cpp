/*
 * Appends a drawing to a string as an SVG document, sized in points. All strokes share one path
 * element, which is left out when the drawing has no polylines.
 */
#include "penplot/svg_writer.h"

#include "penplot/fixed_point.h"
#include "penplot/vector_path.h"

namespace penplot {

void write_svg(const Drawing& drawing, const Page& page, std::string* svg) {
  const double width = page.width * POINTS_PER_INCH, height = page.height * POINTS_PER_INCH;
  std::string& out = *svg;
  // About a dozen bytes a point.
  out.reserve(out.size() + 400 + 14 * drawing.points().size());
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  append_thousandths(&out, width);
  out += "pt\" height=\"";
  append_thousandths(&out, height);
  // The view box repeats the size in points, so one path unit is one point.
  out += "pt\" viewBox=\"0 0 ";
  append_thousandths(&out, width);
  out += ' ';
  append_thousandths(&out, height);
  out += "\" version=\"1.1\">\n";
  if (drawing.polylines() > 0) {
    out += "<path fill=\"none\" stroke=\"#000\" stroke-width=\"";
    append_thousandths(&out, page.pen_width * POINTS_PER_INCH);
    out += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"";
    bool first = true;
    // SVG's y runs down from the page's top.
    for_each_page_point(drawing, page, [&](double x, double y, bool starts) {
      if (!first) out += ' ';
      first = false;
      // A move at each stroke's start keeps it from being joined to the one before.
      out += starts ? "M " : "L ";
      append_thousandths(&out, x);
      out += ' ';
      // On a page 576 points high, y = 0 at the bottom is written as 576.
      append_thousandths(&out, height - y);
    });
    out += "\"/>\n";
  }
  out += "</svg>\n";
}

}  // namespace penplot
