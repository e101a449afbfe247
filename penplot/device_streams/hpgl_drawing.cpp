// The plot made into penplot's commands: strokes of every pen the plotter
// held, characters lettered in penplot's stroke font, each centred on the
// body HP-GL gave it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "penplot/device_streams/hpgl_plot.h"
#include "penplot/plot_file/plot_file_format.h"

namespace penplot {

void hpgl_drawing(const HpglPlot& plot, StreamDrawing* drawing, double units_per_inch) {
  const double inch = units_per_inch > 0 ? units_per_inch : HPGL_UNITS_PER_INCH;
  // Within a plot file's bounds, as scaling may carry a point anywhere.
  auto at = [&](double v) {
    return std::isfinite(v) ? std::clamp(v / inch, -PLOT_MAX_COORDINATE, PLOT_MAX_COORDINATE) : 0.0;
  };
  // Strokes and characters in the order the plotter drew them, each in its
  // pen (pen 1 until the plot selects another).
  std::size_t next_char = 0;
  int pen = 1;
  auto take_pen = [&](int p) {
    if (p < 1 || p > MAX_PEN || p == pen) return;
    drawing->commands.pen(p);
    pen = p;
  };
  auto letter_up_to = [&](std::size_t strokes) {
    for (; next_char < plot.characters.size() && plot.characters[next_char].after_strokes <= strokes; ++next_char) {
      const HpglCharacter& c = plot.characters[next_char];
      if (!c.inked || !(c.height > 0) || !std::isfinite(c.at.x + c.at.y + c.angle + c.width)) continue;
      // penplot letters a character in a cell as wide as the capitals are high.
      const double a = c.angle * std::numbers::pi / 180;
      const double shift = (c.width - c.height) / 2;
      const char text[2] = {c.c, 0};
      take_pen(c.pen);
      drawing->commands.text(at(c.at.x + shift * std::cos(a)), at(c.at.y + shift * std::sin(a)),
                             std::min(c.height / inch, PLOT_MAX_TEXT_HEIGHT), c.angle, text);
    }
  };
  for (std::size_t i = 0; i < plot.strokes.size(); ++i) {
    letter_up_to(i);
    const HpglStroke& s = plot.strokes[i];
    if (!s.inked || s.points.empty()) continue;
    take_pen(s.pen);
    drawing->commands.move(at(s.points[0].x), at(s.points[0].y));
    if (s.points.size() == 1) drawing->commands.draw(at(s.points[0].x), at(s.points[0].y));
    for (std::size_t k = 1; k < s.points.size(); ++k) drawing->commands.draw(at(s.points[k].x), at(s.points[k].y));
  }
  letter_up_to(plot.strokes.size());
  if (plot.page_length > 0 && plot.page_width > 0) {
    drawing->page_width = at(plot.page_length);
    drawing->page_height = at(plot.page_width);
  }
  drawing->pages = 1 + plot.pages;
  if (plot.velocity > 0) drawing->velocity = plot.velocity;
  for (const std::string& name : plot.skipped.names()) drawing->skipped.note(name);
}

}  // namespace penplot
