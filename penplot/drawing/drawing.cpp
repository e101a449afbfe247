/*
 * Collects polylines in one flat point list: starting a line records its first index and current
 * pen, and each added point also widens the bounds.
 */
#include "penplot/drawing/drawing.h"

#include <algorithm>

namespace penplot {

void Bounds::add(Point p) {
  if (empty) {
    left = right = p.x;
    bottom = top = p.y;
    empty = false;
    return;
  }
  left = std::min(left, p.x);
  right = std::max(right, p.x);
  bottom = std::min(bottom, p.y);
  top = std::max(top, p.y);
}

void Drawing::begin(Point p) {
  starts_.push_back(points_.size());
  pens_.push_back(pen_);
  points_.push_back(p);
  bounds_.add(p);
}

void Drawing::extend(Point p) {
  // Opens a line if none exists, keeping starts_ and pens_ equally long.
  if (starts_.empty()) {
    starts_.push_back(points_.size());
    pens_.push_back(pen_);
  }
  points_.push_back(p);
  bounds_.add(p);
}

}  // namespace penplot
