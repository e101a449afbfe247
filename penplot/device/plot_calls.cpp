#include "penplot/device/plot_calls.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "penplot/drawing/drawing.h"

namespace penplot {

namespace {

struct DotPoint {
  int x, y;
  bool operator==(const DotPoint&) const = default;
};

// A page point in dots, not yet rounded.
struct DotSpot {
  double x, y;
};

DotSpot to_spot(Point page_point, const DotArea& dots) {
  // Within half a dot of the area a point belongs to its edge dot: the
  // page's far edge is the last dot's far side, not a dot of its own.
  auto snap = [](double d, int max) {
    if (d < 0 && d >= -0.5) return 0.0;
    if (d > max && d <= max + 0.5) return static_cast<double>(max);
    return d;
  };
  return {snap(page_point.x * dots.xdpi, dots.xmax), snap(page_point.y * dots.ydpi, dots.ymax)};
}

bool inside(DotSpot s, const DotArea& dots) { return s.x >= 0 && s.x <= dots.xmax && s.y >= 0 && s.y <= dots.ymax; }

DotPoint round_dot(DotSpot s) {
  return {static_cast<int>(std::nearbyint(s.x)), static_cast<int>(std::nearbyint(s.y))};
}

// The part of a stroke inside the dot area (Liang and Barsky's cut of the
// line's parameter); false when none of it is.
bool cut(DotSpot* a, DotSpot* b, const DotArea& dots) {
  const double dx = b->x - a->x, dy = b->y - a->y;
  double t0 = 0, t1 = 1;
  // Each edge as p * t <= q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a->x, dots.xmax - a->x, a->y, dots.ymax - a->y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const DotSpot from = *a;
  if (t1 < 1) *b = {from.x + t1 * dx, from.y + t1 * dy};
  if (t0 > 0) *a = {from.x + t0 * dx, from.y + t0 * dy};
  return true;
}

// Every polyline as strokes that share their end points, cut where they
// leave the plot area: a device given a dot outside it would draw along its
// edge instead. A stroke that rounds to nothing is left out, unless it is
// all that shows of its polyline (a dot).
void add_lines(const Drawing& drawing, const Page& page, const DotArea& dots, std::vector<DeviceLine>* lines) {
  const std::vector<Point>& pts = drawing.points();
  for (std::size_t i = 0; i < drawing.polylines(); ++i) {
    std::size_t begin = drawing.start(i), end = drawing.start(i + 1);
    if (begin == end) continue;
    const int pen = drawing.pen(i);
    DotSpot last = to_spot(page.place(pts[begin]), dots);
    std::optional<DotPoint> dot;
    if (inside(last, dots)) dot = round_dot(last);
    // Where the last stroke sent ended, while the line goes on inside.
    std::optional<DotPoint> from = dot;
    bool any = false;
    for (std::size_t k = begin + 1; k < end; ++k) {
      DotSpot next = to_spot(page.place(pts[k]), dots);
      DotSpot a = last, b = next;
      last = next;
      if (!cut(&a, &b, dots)) {
        from.reset();
        continue;
      }
      DotPoint start = from ? *from : round_dot(a);
      DotPoint to = round_dot(b);
      if (!dot) dot = start;
      const bool leaves = b.x != next.x || b.y != next.y;
      if (to == start) {
        if (leaves) from.reset();
        else from = start;
        continue;
      }
      lines->push_back({start.x, start.y, to.x, to.y, pen});
      any = true;
      if (leaves) from.reset();
      else from = to;
    }
    if (!any && dot) lines->push_back({dot->x, dot->y, dot->x, dot->y, pen});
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
      case PenCommand::PEN: out.pen(c.pen); break;
    }
  }
  return out;
}

void add_chars(const PlotCommands& commands, const Page& page, const DotArea& dots, std::vector<DeviceChar>* chars) {
  std::string symbol_set;
  int pen = 1;
  for (const PlotCommand& c : commands.list()) {
    if (c.command == PenCommand::SYMBOL_SET) symbol_set = c.text();
    if (c.command == PenCommand::PEN) pen = c.pen;
    if (c.command != PenCommand::TEXT) continue;
    const double rad = c.angle() * M_PI / 180;
    double angle = c.angle() + (page.rotated ? 90 : 0);
    angle = std::fmod(angle, 360.0);
    const int h = static_cast<int>(std::nearbyint(c.height() * page.scale * dots.ydpi));
    for (std::size_t i = 0; i < c.text().size(); ++i) {
      // Each character a cell as wide as the text is high.
      Point at{c.x + static_cast<double>(i) * c.height() * std::cos(rad),
               c.y + static_cast<double>(i) * c.height() * std::sin(rad)};
      // A character that starts off the plot area has nowhere to go.
      DotSpot spot = to_spot(page.place(at), dots);
      if (!inside(spot, dots)) continue;
      DotPoint d = round_dot(spot);
      PlotCommand one = c;
      one.x = at.x;
      one.y = at.y;
      one.set_text(c.text().substr(i, 1));
      chars->push_back({d.x, d.y, static_cast<unsigned char>(c.text()[i]), std::max(h, 1),
                        static_cast<int>(std::nearbyint(angle)), pen, one, symbol_set});
    }
  }
}

int highest_pen(const DeviceCalls& calls) {
  int highest = 1;
  for (const DeviceLine& l : calls.lines) highest = std::max(highest, l.pen);
  for (const DeviceChar& c : calls.chars) highest = std::max(highest, c.pen);
  return highest;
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
  } else {
    Drawing strokes;
    TraceNotes unused;
    if (!trace_plot(without_texts(commands), &strokes, &unused, error)) return false;
    add_lines(strokes, calls->page, dots, &calls->lines);
    add_chars(commands, calls->page, dots, &calls->chars);
  }
  calls->highest_pen = highest_pen(*calls);
  return true;
}

bool char_lines(const DeviceChar& ch, const Page& page, const DotArea& dots, std::vector<DeviceLine>* lines,
                std::string* error) {
  PlotCommands one;
  one.pen(ch.pen);
  if (!ch.symbol_set.empty()) one.symbol_set(ch.symbol_set);
  one.text(ch.text.x, ch.text.y, ch.text.height(), ch.text.angle(), ch.text.text());
  Drawing drawing;
  TraceNotes notes;
  if (!trace_plot(one, &drawing, &notes, error)) return false;
  add_lines(drawing, page, dots, lines);
  return true;
}

}  // namespace penplot
