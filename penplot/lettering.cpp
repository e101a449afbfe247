/*
 * Letters a text command with the font's stroke glyphs: each character code gets a cell as wide as
 * the text is high, and each point is scaled to inches, turned by the text's angle and moved to
 * its origin.
 */
#include "penplot/lettering.h"

#include "penplot/hershey_c.h"

#include <cmath>
#include <numbers>

namespace penplot {

int letter_text(const StrokeFont& font, const PlotCommand& text, Drawing* drawing) {
  const double scale = text.height / FONT_CAP_HEIGHT;  // inches a font unit
  const double radians = text.angle * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  // (u, v): inches along the baseline and up from it.
  auto place = [&](double u, double v) { return Point{text.x + u * c - v * s, text.y + u * s + v * c}; };

  int missing = 0;
  double cell = 0;  // left edge of the character's cell along the baseline
  for (unsigned char code : text.text) {
    if (const hershey_glyph* g = font.glyph(code)) {
      // A glyph wider than the cell makes the margin negative and overhangs both sides equally.
      const double left = cell + (text.height - g->width * scale) / 2;
      for (const hershey_path* path = g->paths; path != nullptr; path = path->next) {
        for (unsigned i = 0; i < path->nverts; ++i) {
          Point p = place(left + path->verts[i].x * scale, path->verts[i].y * scale);
          if (i == 0)
            drawing->begin(p);
          else
            drawing->extend(p);
        }
      }
    } else {
      ++missing;
      const double h = text.height;
      // With h = 0.5 the first cell's box runs from 0.1 to 0.4 and up to 0.35.
      const double l = cell + MISSING_BOX[0] * h, b = MISSING_BOX[1] * h;
      const double r = cell + MISSING_BOX[2] * h, t = MISSING_BOX[3] * h;
      drawing->begin(place(l, b));
      drawing->extend(place(r, b));
      drawing->extend(place(r, t));
      drawing->extend(place(l, t));
      drawing->extend(place(l, b));
    }
    // Missing characters advance too, so later ones keep their places.
    cell += text.height;
  }
  return missing;
}

}  // namespace penplot
