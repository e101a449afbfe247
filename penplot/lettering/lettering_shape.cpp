/*
 * Copies strokes from one shape to another, scaled and shifted, and measures the room they take.
 */
#include "penplot/lettering/lettering_shape.h"

namespace penplot {

void GlyphShape::add(const GlyphShape& other, double dx, double dy, double sx, double sy) {
  // other must not be this shape itself, whose list of strokes grows inside the loop.
  for (const std::vector<Point>& stroke : other.strokes) {
    std::vector<Point> moved;
    moved.reserve(stroke.size());
    for (Point p : stroke) moved.push_back({dx + sx * p.x, dy + sy * p.y});
    strokes.push_back(std::move(moved));
  }
}

Bounds GlyphShape::ink() const {
  Bounds b;
  for (const std::vector<Point>& stroke : strokes)
    for (Point p : stroke) b.add(p);
  return b;
}

void GlyphShape::set_room_from_ink(double blank_width) {
  Bounds b = ink();
  // Ink from 3 to 17 gives left 3 and right 17.
  left = b.empty ? 0 : b.left;
  right = b.empty ? blank_width : b.right;
}

}  // namespace penplot
