// What the pen draws, as polylines in inches: the plot commands with their
// lettering traced, ready to be set on a page. Origin at the lower left,
// y upward.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace penplot {

// The plotter's pen, whatever the drawing's scale.
constexpr double PEN_WIDTH_MM = 0.3;

struct Point {
  double x;
  double y;
};

// The smallest box around every point drawn; empty until the first one.
struct Bounds {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool empty = true;

  void add(Point p);
  double width() const { return empty ? 0 : right - left; }
  double height() const { return empty ? 0 : top - bottom; }
};

// A text where its lettering stands, so that a picture can carry it as text
// as well as strokes: the start of its baseline, the height of its capitals
// and its angle as the plot command gave them, and the width of the cells
// its characters take, in inches.
struct DrawnText {
  Point origin;
  double height = 0;
  double angle = 0;  // degrees counter-clockwise
  double width = 0;
  std::string text;  // bytes of code page 437
};

class Drawing {
 public:
  // The pen of the polylines begun from now on; pen 1 until one is named.
  void set_pen(int pen) { pen_ = pen; }
  // A new polyline from p; a polyline of one point is a dot of the pen.
  void begin(Point p);
  // The current polyline on to p.
  void extend(Point p);
  // Room for n points in all, so that a long plot's points are placed once
  // rather than copied each time the list grows.
  void reserve_points(std::size_t n) { points_.reserve(n); }
  // A text lettered into the drawing; its strokes are drawn as any others,
  // so it adds nothing to the bounds.
  void add_text(DrawnText text) { texts_.push_back(std::move(text)); }

  std::size_t polylines() const { return starts_.size(); }
  // The points of polyline i are points()[start(i)] up to points()[start(i + 1)].
  std::size_t start(std::size_t i) const { return i < starts_.size() ? starts_[i] : points_.size(); }
  // The pen polyline i is drawn with.
  int pen(std::size_t i) const { return pens_[i]; }
  const std::vector<Point>& points() const { return points_; }
  const Bounds& bounds() const { return bounds_; }
  const std::vector<DrawnText>& texts() const { return texts_; }

 private:
  std::vector<Point> points_;
  std::vector<std::size_t> starts_;
  std::vector<int> pens_;  // one a polyline
  int pen_ = 1;
  Bounds bounds_;
  std::vector<DrawnText> texts_;
};

}  // namespace penplot
