#include "penplot/picture/svg_writer.h"

#include "penplot/picture/fixed_point.h"
#include "penplot/picture/svg_text_layer.h"
#include "penplot/picture/vector_path.h"

namespace penplot {
namespace {

// Black as it always was written, a colour in six digits.
void append_colour(std::string& out, Rgb c) {
  if (c == Rgb{}) {
    out += "#000";
    return;
  }
  static const char DIGITS[] = "0123456789abcdef";
  out += '#';
  for (uint8_t v : {c.r, c.g, c.b}) {
    out += DIGITS[v >> 4];
    out += DIGITS[v & 15];
  }
}

void open_path(std::string& out, Rgb colour, double pen_width) {
  out += "<path fill=\"none\" stroke=\"";
  append_colour(out, colour);
  out += "\" stroke-width=\"";
  append_thousandths(&out, pen_width * POINTS_PER_INCH);
  out += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"";
}

void append_point(std::string& out, const char* command, double x, double y) {
  out += command;
  append_thousandths(&out, x);
  out += ' ';
  append_thousandths(&out, y);
}

}  // namespace

bool write_svg(const Drawing& drawing, const Page& page, const PenColours& colours, std::string* svg,
               std::string* /*error*/) {
  const double width = page.width * POINTS_PER_INCH, height = page.height * POINTS_PER_INCH;
  std::string& out = *svg;
  // About a dozen bytes a point.
  out.reserve(out.size() + 400 + 14 * drawing.points().size());
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  append_thousandths(&out, width);
  out += "pt\" height=\"";
  append_thousandths(&out, height);
  out += "pt\" viewBox=\"0 0 ";
  append_thousandths(&out, width);
  out += ' ';
  append_thousandths(&out, height);
  out += "\" version=\"1.1\">\n";
  // A path a run of polylines in one colour.
  for (const ColourRun& run : colour_runs(drawing, colours)) {
    open_path(out, run.colour, page.pen_width);
    std::size_t d_start = out.size();
    double last_x = 0, last_y = 0;
    // SVG's y runs down from the page's top.
    for_each_page_point(drawing, page, run.first, run.end, [&](double x, double y, bool starts) {
      y = height - y;
      if (out.size() - d_start >= SVG_PATH_MAX_BYTES) {
        // A path of its own from here; a polyline cut in two goes on from
        // its last point, and the round ends of its halves meet as its
        // round join did.
        out += "\"/>\n";
        open_path(out, run.colour, page.pen_width);
        d_start = out.size();
        if (!starts) append_point(out, "M ", last_x, last_y);
      }
      if (out.size() > d_start) out += ' ';
      append_point(out, starts ? "M " : "L ", x, y);
      last_x = x;
      last_y = y;
    });
    out += "\"/>\n";
  }
  append_svg_text_layer(drawing, page, height, &out);
  out += "</svg>\n";
  return true;
}

}  // namespace penplot
