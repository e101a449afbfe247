#include "corvid/output/dashed_pen.h"

#include <cmath>

namespace corvid {
namespace {

// Inches of ink and of gap, in turn, ink first; a dot is ink of no length,
// which the round pen makes a dot. Long enough to show on the screen's
// pixels, short enough that a line of a few points shows its pattern.
struct Pattern {
  const char* name;
  int count;
  double lengths[4];
};
constexpr Pattern PATTERNS[LINE_PATTERN_COUNT] = {
    {"solid", 0, {}},
    {"dashed", 2, {0.12, 0.06}},
    {"dotted", 2, {0, 0.05}},
    {"dash-dot", 4, {0.12, 0.05, 0, 0.05}},
    {"long-dash", 2, {0.25, 0.07}},
};

const Pattern& pattern_of(LinePattern p) { return PATTERNS[static_cast<int>(p)]; }

// A segment longer than this many of its pattern's cycles lies far off any
// page; it is drawn solid rather than as a million dashes.
constexpr double MOST_CYCLES = 10000;

}  // namespace

bool line_pattern_named(std::string_view name, LinePattern* pattern) {
  for (int i = 0; i < LINE_PATTERN_COUNT; ++i)
    if (name == PATTERNS[i].name) {
      *pattern = static_cast<LinePattern>(i);
      return true;
    }
  return false;
}

const char* line_pattern_name(LinePattern pattern) { return pattern_of(pattern).name; }

DashedPen::DashedPen(Pen& pen, LinePattern pattern)
    : Pen(pen.target(), pen.char_width(), pen.char_height()), pen_(pen), pattern_(pattern) {}

void DashedPen::plot_pen(double x, double y, int16_t code) {
  // A solid line is the wrapped pen's own, call for call.
  if (pattern_ == LinePattern::SOLID) {
    pen_.plot_pen(x, y, code);
    return;
  }
  if (code == PEN_DRAW) {
    dash_to(x, y);
    return;
  }
  // Nothing is drawn from here yet: the wrapped pen moves when ink comes.
  element_ = 0;
  into_ = 0;
  drawn_to_here_ = false;
  x_ = x;
  y_ = y;
}

void DashedPen::dash_to(double x, double y) {
  const Pattern& p = pattern_of(pattern_);
  const double dx = x - x_, dy = y - y_, length = std::hypot(dx, dy);
  double cycle = 0;
  for (int i = 0; i < p.count; ++i) cycle += p.lengths[i];
  // What no page holds (a point that is no number, a line far off the
  // page) goes to the wrapped pen as it is, which knows what to do with it.
  if (!(length / cycle <= MOST_CYCLES)) {
    if (!drawn_to_here_) pen_.plot_pen(x_, y_, PEN_MOVE);
    pen_.plot_pen(x, y, PEN_DRAW);
    drawn_to_here_ = true;
    x_ = x;
    y_ = y;
    return;
  }
  auto along = [&](double d, int16_t code) {
    const double t = length > 0 ? d / length : 0;
    pen_.plot_pen(x_ + dx * t, y_ + dy * t, code);
  };
  // From the segment's start, one element of the pattern (or what is left
  // of it) a step; an element of no length (a dot) is passed once, so the
  // walk always moves on.
  double done = 0;
  while (true) {
    const double element = p.lengths[element_];
    const bool ink = element_ % 2 == 0;
    const double step = std::fmin(element - into_, length - done);
    if (ink) {
      if (!drawn_to_here_) along(done, PEN_MOVE);
      along(done + step, PEN_DRAW);
    }
    drawn_to_here_ = ink;
    done += step;
    into_ += step;
    if (into_ < element) break;  // the segment ends inside the element
    element_ = (element_ + 1) % p.count;
    into_ = 0;
    drawn_to_here_ = false;
    if (done >= length) break;
  }
  x_ = x;
  y_ = y;
}

void DashedPen::plot_text(double x, double y, double angle, const char* text) {
  pen_.plot_text(x, y, angle, text);
  drawn_to_here_ = false;
}

void DashedPen::plot_symbol(double x, double y, int16_t kind) {
  pen_.plot_symbol(x, y, kind);
  // The symbol leaves the pen at its centre, the line's point, with the
  // line broken.
  x_ = x;
  y_ = y;
  drawn_to_here_ = false;
}

void DashedPen::select_pen(int number) { pen_.select_pen(number); }

}  // namespace corvid
