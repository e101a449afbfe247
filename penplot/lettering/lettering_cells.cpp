#include "penplot/lettering/lettering_cells.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace penplot {
namespace {

constexpr double CX = CELL_WIDTH / 2, CY = CELL_MIDDLE_Y, D = DOUBLE_LINE_OFFSET;

// Where an arm's line, coming from its edge on side (-1 or +1), stops near
// the middle. A single line crossing a double pair runs through when it goes
// on beyond, stops at the near line when the pair runs through, and reaches
// the far line when the pair only turns or ends here. A line of a double
// pair stops at the near line of the crossing pair when that pair has an arm
// on the line's own side, else reaches its far line.
double single_end(double middle, int side, bool beyond, int across_max, bool across_through) {
  if (across_max < 2 || beyond) return middle;
  return across_through ? middle + side * D : middle - side * D;
}
double double_end(double middle, int side, int across_max, bool across_on_own_side) {
  if (across_max < 2) return middle;
  return across_on_own_side ? middle + side * D : middle - side * D;
}

}  // namespace

void draw_box(Arms a, GlyphShape* shape) {
  const int vmax = std::max(a.up, a.down), hmax = std::max(a.left, a.right);
  for (int side : {-1, 1}) {
    const int w = side < 0 ? a.left : a.right, other = side < 0 ? a.right : a.left;
    const double edge = side < 0 ? 0 : CELL_WIDTH;
    if (w == 1)
      shape->add_stroke({{edge, CY}, {single_end(CX, side, other > 0, vmax, a.up && a.down), CY}});
    if (w == 2)
      for (int line : {-1, 1})
        shape->add_stroke(
            {{edge, CY + line * D}, {double_end(CX, side, vmax, (line > 0 ? a.up : a.down) > 0), CY + line * D}});
  }
  for (int side : {-1, 1}) {
    const int w = side < 0 ? a.down : a.up, other = side < 0 ? a.up : a.down;
    const double edge = side < 0 ? CELL_BOTTOM : CELL_TOP;
    if (w == 1)
      shape->add_stroke({{CX, edge}, {CX, single_end(CY, side, other > 0, hmax, a.left && a.right)}});
    if (w == 2)
      for (int line : {-1, 1})
        shape->add_stroke(
            {{CX + line * D, edge}, {CX + line * D, double_end(CY, side, hmax, (line > 0 ? a.right : a.left) > 0)}});
  }
}

void fill_convex(const std::vector<Point>& corners, GlyphShape* shape) {
  std::vector<Point> outline = corners;
  outline.push_back(corners.front());
  shape->add_stroke(outline);
  double bottom = corners.front().y, top = bottom;
  for (Point p : corners) {
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  std::vector<Point> fill;
  bool rightward = true;
  for (double y = bottom + FILL_SPACING / 2; y < top; y += FILL_SPACING) {
    double from = 1e300, to = -1e300;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      Point a = corners[i], b = corners[(i + 1) % corners.size()];
      if ((a.y <= y && b.y >= y) || (b.y <= y && a.y >= y)) {
        double x = a.y == b.y ? a.x : a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        from = std::min(from, x);
        to = std::max(to, x);
        if (a.y == b.y) {
          from = std::min(from, b.x);
          to = std::max(to, b.x);
        }
      }
    }
    if (from > to) continue;
    fill.push_back({rightward ? from : to, y});
    fill.push_back({rightward ? to : from, y});
    rightward = !rightward;
  }
  if (!fill.empty()) shape->add_stroke(fill);
}

void fill_rectangle_around(double left, double bottom, double right, double top, double cx, double cy,
                           double inner, double outer, GlyphShape* shape) {
  shape->add_stroke({{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}});
  for (double y = bottom + FILL_SPACING / 2; y < top; y += FILL_SPACING) {
    const double dy = std::abs(y - cy);
    if (dy >= outer) {
      shape->add_stroke({{left, y}, {right, y}});
      continue;
    }
    const double a_out = std::sqrt(outer * outer - dy * dy);
    shape->add_stroke({{left, y}, {cx - a_out, y}});
    shape->add_stroke({{cx + a_out, y}, {right, y}});
    if (dy < inner) {
      const double a_in = std::sqrt(inner * inner - dy * dy);
      shape->add_stroke({{cx - a_in, y}, {cx + a_in, y}});
    }
  }
}

std::vector<Point> circle(double cx, double cy, double r, int sides) {
  std::vector<Point> points;
  for (int i = 0; i <= sides; ++i) {
    const double t = 2 * std::numbers::pi * i / sides;
    points.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return points;
}

void draw_block(Block part, GlyphShape* shape) {
  double l = 0, b = CELL_BOTTOM, r = CELL_WIDTH, t = CELL_TOP;
  switch (part) {
    case Block::FULL: break;
    case Block::LOWER: t = CY; break;
    case Block::UPPER: b = CY; break;
    case Block::LEFT: r = CX; break;
    case Block::RIGHT: l = CX; break;
    case Block::SQUARE: l = CX - 6, r = CX + 6, b = CY - 6, t = CY + 6; break;
    case Block::BAR: l = 1.5, r = CELL_WIDTH - 1.5, b = 0, t = 6; break;
  }
  fill_convex({{l, b}, {r, b}, {r, t}, {l, t}}, shape);
}

void draw_shade(int density, GlyphShape* shape) {
  // Diagonals a whole fraction of the cell's width apart, so that they run
  // on into the next cell's.
  const double step = density >= 3 ? CELL_WIDTH / 6 : CELL_WIDTH / 3;
  const double height = CELL_TOP - CELL_BOTTOM;
  for (int direction : {1, -1}) {
    if (direction < 0 && density < 2) break;
    // Rising lines x - (y - bottom) = k, falling ones x + (y - bottom) = k.
    const double first = direction > 0 ? -height : 0, last = direction > 0 ? CELL_WIDTH : CELL_WIDTH + height;
    for (double k = first + step / 2; k < last; k += step) {
      // Cut to the cell: along y from 0 to height above its bottom.
      double y0 = 0, y1 = height;
      auto x_at = [&](double y) { return direction > 0 ? k + y : k - y; };
      auto y_at = [&](double x) { return direction > 0 ? x - k : k - x; };
      y0 = std::max(y0, std::min(y_at(0), y_at(CELL_WIDTH)));
      y1 = std::min(y1, std::max(y_at(0), y_at(CELL_WIDTH)));
      if (y1 <= y0) continue;
      shape->add_stroke({{x_at(y0), CELL_BOTTOM + y0}, {x_at(y1), CELL_BOTTOM + y1}});
    }
  }
}

}  // namespace penplot
