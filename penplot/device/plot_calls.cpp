#include "penplot/device/plot_calls.h"

#include <algorithm>
#include <cmath>

#include "penplot/drawing/drawing.h"

namespace penplot {

namespace {

struct DotPoint {
  int x, y;
  bool operator==(const DotPoint&) const = default;
};

DotPoint to_dots(Point page_point, const DotArea& dots) {
  auto dot = [](double inches, double dpi, int max) {
    double d = std::nearbyint(inches * dpi);
    return static_cast<int>(std::clamp(d, 0.0, static_cast<double>(max)));
  };
  return {dot(page_point.x, dots.xdpi, dots.xmax), dot(page_point.y, dots.ydpi, dots.ymax)};
}

// Every polyline as strokes that share their end points; a stroke that
// rounds to nothing is left out, unless it is the whole polyline (a dot).
void add_lines(const Drawing& drawing, const Page& page, const DotArea& dots, std::vector<DeviceLine>* lines) {
  const std::vector<Point>& pts = drawing.points();
  for (std::size_t i = 0; i < drawing.polylines(); ++i) {
    std::size_t begin = drawing.start(i), end = drawing.start(i + 1);
    if (begin == end) continue;
    DotPoint from = to_dots(page.place(pts[begin]), dots);
    bool any = false;
    for (std::size_t k = begin + 1; k < end; ++k) {
      DotPoint to = to_dots(page.place(pts[k]), dots);
      if (to == from) continue;
      lines->push_back({from.x, from.y, to.x, to.y});
      from = to;
      any = true;
    }
    if (!any) lines->push_back({from.x, from.y, from.x, from.y});
  }
}

// The commands with their texts taken out; each leaves the pen's line
// broken, as lettering it would.
PlotCommands without_texts(const PlotCommands& commands) {
  PlotCommands out;
  Point pen{0, 0};
  for (const PlotCommand& c : commands.list()) {
    switch (c.command) {
      case PenCommand::SYMBOL_SET: break;
      case PenCommand::MOVE: pen = {c.x, c.y}; out.move(c.x, c.y); break;
      case PenCommand::DRAW: pen = {c.x, c.y}; out.draw(c.x, c.y); break;
      case PenCommand::TEXT: out.move(pen.x, pen.y); break;
    }
  }
  return out;
}

void add_chars(const PlotCommands& commands, const Page& page, const DotArea& dots, std::vector<DeviceChar>* chars) {
  std::string symbol_set;
  for (const PlotCommand& c : commands.list()) {
    if (c.command == PenCommand::SYMBOL_SET) symbol_set = c.text;
    if (c.command != PenCommand::TEXT) continue;
    const double rad = c.angle * M_PI / 180;
    double angle = c.angle + (page.rotated ? 90 : 0);
    angle = std::fmod(angle, 360.0);
    const int h = static_cast<int>(std::nearbyint(c.height * page.scale * dots.ydpi));
    for (std::size_t i = 0; i < c.text.size(); ++i) {
      // Each character a cell as wide as the text is high.
      Point at{c.x + static_cast<double>(i) * c.height * std::cos(rad),
               c.y + static_cast<double>(i) * c.height * std::sin(rad)};
      DotPoint d = to_dots(page.place(at), dots);
      PlotCommand one = c;
      one.x = at.x;
      one.y = at.y;
      one.text = c.text.substr(i, 1);
      chars->push_back({d.x, d.y, static_cast<unsigned char>(c.text[i]), std::max(h, 1),
                        static_cast<int>(std::nearbyint(angle)), one, symbol_set});
    }
  }
}

}  // namespace

bool device_calls(const PlotCommands& commands, const DeviceSettings& device, const DotArea& dots,
                  bool device_text, DeviceCalls* calls, std::string* error) {
  Drawing whole;
  if (!trace_plot(commands, &whole, &calls->notes, error)) return false;
  calls->drawing = whole.bounds();
  // The pen's width as a picture of the device has it, so that the page is
  // the one --config gives.
  calls->page = page_for_device(whole.bounds(), device, PEN_WIDTH_MM / 25.4);
  if (!device_text) {
    add_lines(whole, calls->page, dots, &calls->lines);
    return true;
  }
  Drawing strokes;
  TraceNotes unused;
  if (!trace_plot(without_texts(commands), &strokes, &unused, error)) return false;
  add_lines(strokes, calls->page, dots, &calls->lines);
  add_chars(commands, calls->page, dots, &calls->chars);
  return true;
}

bool char_lines(const DeviceChar& ch, const Page& page, const DotArea& dots, std::vector<DeviceLine>* lines,
                std::string* error) {
  PlotCommands one;
  if (!ch.symbol_set.empty()) one.symbol_set(ch.symbol_set);
  one.text(ch.text.x, ch.text.y, ch.text.height, ch.text.angle, ch.text.text);
  Drawing drawing;
  TraceNotes notes;
  if (!trace_plot(one, &drawing, &notes, error)) return false;
  add_lines(drawing, page, dots, lines);
  return true;
}

}  // namespace penplot
