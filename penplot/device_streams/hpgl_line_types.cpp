// LT: lines drawn in one of HP-GL/2's eight patterns of dashes, gaps and
// dots, each a share of the pattern's length, which goes on from one line to
// the next until the pen lifts; a negative type fits whole patterns into
// each line; type 0 dots each line's ends.
#include <algorithm>
#include <cmath>

#include "penplot/device_streams/hpgl_plotter.h"

namespace penplot {

namespace {

// Per cent of the pattern, pen down and up in turn from down; a 0 is a dot.
struct Pattern {
  int count;
  double share[8];
};
constexpr Pattern PATTERNS[8] = {
    {2, {0, 100}},
    {2, {50, 50}},
    {2, {70, 30}},
    {4, {80, 10, 0, 10}},
    {4, {70, 10, 10, 10}},
    {6, {50, 10, 10, 10, 10, 10}},
    {6, {70, 10, 0, 10, 0, 10}},
    {8, {50, 10, 0, 10, 10, 10, 0, 10}},
};
// The shortest pattern drawn, plotter units: a file's pattern of nothing
// would make a line of endless pieces.
constexpr double MIN_PATTERN = 4;

}  // namespace

void HpglPlotter::line_type(const HpglInstruction& in) {
  const std::vector<double>& n = in.numbers;
  element_ = 0;
  element_done_ = 0;
  if (n.empty()) {
    line_type_ = SOLID;
    return;
  }
  const int type = static_cast<int>(n[0]);
  if (type < -8 || type > 8) {
    line_type_ = SOLID;
    return fault(in, "LT " + std::to_string(type) + " is no line type");
  }
  line_type_ = type;
  // Per cent of P1-P2's diagonal, or millimetres with mode 1; 4 per cent
  // unless given.
  const double diagonal = std::hypot(p2_.x - p1_.x, p2_.y - p1_.y);
  const bool absolute = n.size() > 2 && n[2] == 1;
  const double length = n.size() > 1 && n[1] > 0 ? n[1] : absolute ? 0 : 4;
  pattern_length_ = std::max(MIN_PATTERN, absolute ? length * 40 : diagonal * length / 100);
  if (absolute && !(length > 0)) pattern_length_ = std::max(MIN_PATTERN, diagonal * 0.04);
}

void HpglPlotter::dashed_to(HpglPoint p) {
  const HpglPoint from = at_;
  const double length = std::hypot(p.x - from.x, p.y - from.y);
  auto point_at = [&](double s) {
    const double t = length > 0 ? s / length : 0;
    return HpglPoint{from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t};
  };
  auto dot_at = [&](HpglPoint q) {
    at_ = q;
    dot();
    end_stroke();
  };
  if (line_type_ == 0) {
    dot_at(from);
    dot_at(p);
    at_ = p;
    return;
  }
  const Pattern& pattern = PATTERNS[std::abs(line_type_) - 1];
  double unit = pattern_length_;
  if (line_type_ < 0) {
    // Adaptive: whole patterns along this line, from its start.
    unit = length / std::max(1.0, std::round(length / pattern_length_));
    element_ = 0;
    element_done_ = 0;
  }
  if (!(unit > 0) || !std::isfinite(length)) {
    at_ = p;
    return;
  }
  // At most so many pieces a line, whatever its length.
  if (length / unit * pattern.count > 100000) unit = length * pattern.count / 100000;
  double s = 0;
  for (int guard = 0; s < length && guard < 1000000; ++guard) {
    const double size = pattern.share[element_] / 100 * unit;
    const bool down = element_ % 2 == 0;
    if (size == 0) {
      // A dot where the pen stands, and on.
      if (down) dot_at(point_at(s));
      element_ = (element_ + 1) % pattern.count;
      element_done_ = 0;
      continue;
    }
    if (element_done_ >= size) {
      // Begun on a line whose pattern was longer: this element is done.
      element_ = (element_ + 1) % pattern.count;
      element_done_ = 0;
      continue;
    }
    const double step = std::min(size - element_done_, length - s);
    if (down && step > 0) {
      if (element_done_ == 0 || s == 0) end_stroke();
      at_ = point_at(s);
      solid_to(point_at(s + step));
    }
    s += step;
    element_done_ += step;
    if (element_done_ >= size * (1 - 1e-9)) {
      if (down) end_stroke();
      element_ = (element_ + 1) % pattern.count;
      element_done_ = 0;
    }
  }
  at_ = p;
}

}  // namespace penplot
