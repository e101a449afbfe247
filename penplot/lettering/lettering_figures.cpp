/*
 * Builds special characters in font units from plain strokes, hatched convex shapes and glyphs
 * borrowed through a callback. draw_figure picks the recipe and appends its strokes to the
 * caller's shape, while the helpers above it make arcs, faces, arrows, fractions and joined
 * letters. Recipes that borrow a glyph measure its ink first, so that added strokes and second
 * glyphs are placed from what is really drawn.
 */
#include "penplot/lettering/lettering_figures.h"

#include <cmath>
#include <numbers>

#include "penplot/lettering/lettering_cells.h"

namespace penplot {
namespace {

constexpr double CX = CELL_WIDTH / 2, CY = 9;  // where a figure centres: the middle of the capitals

// Both ends are included, so steps pieces give steps + 1 points. Angles run counter-clockwise from
// the right when to_degrees is the larger.
std::vector<Point> arc(double cx, double cy, double r, double from_degrees, double to_degrees, int steps = 12) {
  std::vector<Point> points;
  for (int i = 0; i <= steps; ++i) {
    const double t = (from_degrees + (to_degrees - from_degrees) * i / steps) * std::numbers::pi / 180;
    points.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return points;
}

void face(bool bold, GlyphShape* s) {
  s->add_stroke(circle(CX, CY, 8, 32));
  // Going from 200 to 340 degrees passes 270, the lowest point: the ends lie about 1.5 below CY
  // and the middle 4.5 below, which makes a smile.
  s->add_stroke(arc(CX, CY, 4.5, 200, 340));
  for (double x : {CX - 3, CX + 3}) {
    if (bold)
      fill_convex(circle(x, CY + 2.5, 1.2, 8), s);
    else
      s->add_stroke(circle(x, CY + 2.5, 0.8, 8));
  }
  // A second ring and mouth, each 0.6 from the first, thicken the lines; that is half of
  // FILL_SPACING.
  if (bold) {
    s->add_stroke(circle(CX, CY, 7.4, 32));
    s->add_stroke(arc(CX, CY, 5.1, 200, 340));
  }
}

// A double-headed arrow along x = CX from bottom to top.
void up_down_arrow(double bottom, double top, GlyphShape* s) {
  s->add_stroke({{CX, bottom}, {CX, top}});
  s->add_stroke({{CX - 3.5, top - 3.5}, {CX, top}, {CX + 3.5, top - 3.5}});
  s->add_stroke({{CX - 3.5, bottom + 3.5}, {CX, bottom}, {CX + 3.5, bottom + 3.5}});
}

// Glyph of the set scaled by k about its ink's lower left, put with that
// corner at (x, y).
bool small_glyph(const GlyphOf& glyph, char c, double k, double x, double y, GlyphShape* s) {
  GlyphShape g;
  if (!glyph(Face::SET, c, &g)) return false;
  Bounds b = g.ink();
  // Subtracting the scaled corner cancels the glyph's own margin: with k = 0.5, x = 2 and ink
  // starting at 4, the shift is 0 and the ink starts at 2.
  s->add(g, x - k * b.left, y - k * b.bottom, k, k);
  return true;
}

// A fraction: numerator up left, denominator down right, a stroke between.
bool fraction(const GlyphOf& glyph, char top, char bottom, GlyphShape* s) {
  // The bar's midpoint is (10.5, 10.5), so a numerator from (2, 10.5) stands to its upper left and
  // a denominator from (11.5, 0) to its lower right.
  if (!small_glyph(glyph, top, 0.5, 2, 10.5, s) || !small_glyph(glyph, bottom, 0.5, 11.5, 0, s)) return false;
  s->add_stroke({{4, 0}, {17, 21}});
  return true;
}

// Glyph of the set as it is, its ink's bounds in *ink.
bool set_glyph(const GlyphOf& glyph, char c, GlyphShape* s, Bounds* ink) {
  GlyphShape g;
  if (!glyph(Face::SET, c, &g)) return false;
  *ink = g.ink();
  s->add(g);
  return true;
}

// Two glyphs of the set, the second's ink starting `overlap` of the first's
// width before the first's ends.
bool joined(const GlyphOf& glyph, char first, char second, double overlap, double second_scale, GlyphShape* s) {
  GlyphShape a, b;
  // Both glyphs are fetched before either is added, so a missing one adds no half of the pair to
  // s.
  if (!glyph(Face::SET, first, &a) || !glyph(Face::SET, second, &b)) return false;
  Bounds ia = a.ink(), ib = b.ink();
  s->add(a);
  // If the first's ink spans 2 to 12 and overlap is 0.1, the second's ink starts at 11.
  // second_scale narrows the width only, so the height stays as the set has it.
  s->add(b, ia.right - overlap * ia.width() - second_scale * ib.left, 0, second_scale, 1);
  return true;
}

}  // namespace

// Returns false for NONE or when a borrowed glyph is missing; figures made only of strokes and
// fills do not call glyph and return true.
bool draw_figure(Figure figure, const GlyphOf& glyph, GlyphShape* s) {
  switch (figure) {
    case Figure::NONE: return false;
    case Figure::SMILEY: face(false, s); return true;
    case Figure::SMILEY_FILLED: face(true, s); return true;
    case Figure::BULLET: fill_convex(circle(CX, CY, 3.5, 16), s); return true;
    case Figure::BULLET_INVERSE: fill_rectangle_around(3, 1, 18, 17, CX, CY, 0, 4, s); return true;
    case Figure::CIRCLE: s->add_stroke(circle(CX, CY, 5)); return true;
    // Hatching stops between radii 3.5 and 6, so the circle appears as a blank ring with a filled
    // middle.
    case Figure::CIRCLE_INVERSE: fill_rectangle_around(2, 0.5, 19, 17.5, CX, CY, 3.5, 6, s); return true;
    case Figure::MALE:
      s->add_stroke(circle(8.5, 6, 5));
      // The shaft starts at about the circle's 45 degree point, (12.04, 9.54).
      s->add_stroke({{12, 9.5}, {17, 14.5}});
      s->add_stroke({{12.5, 14.5}, {17, 14.5}, {17, 10}});
      return true;
    case Figure::FEMALE:
      s->add_stroke(circle(CX, 13, 5));
      s->add_stroke({{CX, 8}, {CX, -1}});
      s->add_stroke({{7, 3.5}, {14, 3.5}});
      return true;
    case Figure::NOTE: {
      std::vector<Point> head;
      // A unit circle stretched to an ellipse; its right end is 7.5 + 3 = 10.5, where the stem
      // starts.
      for (Point p : circle(0, 0, 1, 16)) head.push_back({7.5 + 3 * p.x, 2.5 + 2.2 * p.y});
      fill_convex(head, s);
      s->add_stroke({{10.5, 2.5}, {10.5, 18}, {14.5, 15}, {14.5, 11}});
      return true;
    }
    case Figure::NOTES:
      for (Point at : {Point{5, 2}, Point{15, 4.5}}) {
        std::vector<Point> head;
        for (Point p : circle(0, 0, 1, 16)) head.push_back({at.x + 2.6 * p.x, at.y + 2 * p.y});
        fill_convex(head, s);
        s->add_stroke({{at.x + 2.6, at.y}, {at.x + 2.6, at.y + 15}});
      }
      // The beams use the stems' x positions, 5 + 2.6 and 15 + 2.6. The upper one joins their tops
      // at 17 and 19.5, the lower one runs 1.5 beneath.
      s->add_stroke({{7.6, 17}, {17.6, 19.5}});
      s->add_stroke({{7.6, 15.5}, {17.6, 18}});
      return true;
    case Figure::SUN:
      s->add_stroke(circle(CX, CY, 4));
      for (int i = 0; i < 8; ++i) {
        const double t = i * std::numbers::pi / 4;
        // Rays start 1.5 outside the circle of radius 4, so they stand clear of it.
        s->add_stroke({{CX + 5.5 * std::cos(t), CY + 5.5 * std::sin(t)}, {CX + 8.5 * std::cos(t), CY + 8.5 * std::sin(t)}});
      }
      return true;
    case Figure::POINTER_RIGHT: fill_convex({{3, 1}, {18, CY}, {3, 17}}, s); return true;
    case Figure::POINTER_LEFT: fill_convex({{18, 1}, {18, 17}, {3, CY}}, s); return true;
    case Figure::POINTER_UP: fill_convex({{2.5, 1}, {18.5, 1}, {CX, 17}}, s); return true;
    case Figure::POINTER_DOWN: fill_convex({{2.5, 17}, {CX, 1}, {18.5, 17}}, s); return true;
    case Figure::ARROW_UP_DOWN: up_down_arrow(-3, 21, s); return true;
    case Figure::ARROW_UP_DOWN_BASE:
      // The lower tip is at -2 rather than -3, leaving 3 units above the base line at -5.
      up_down_arrow(-2, 21, s);
      s->add_stroke({{CX - 4.5, -5}, {CX + 4.5, -5}});
      return true;
    case Figure::ARROW_LEFT_RIGHT:
      s->add_stroke({{2, CY}, {19, CY}});
      s->add_stroke({{5.5, CY + 3.5}, {2, CY}, {5.5, CY - 3.5}});
      s->add_stroke({{15.5, CY + 3.5}, {19, CY}, {15.5, CY - 3.5}});
      return true;
    case Figure::DOUBLE_EXCLAMATION: {
      GlyphShape mark;
      if (!glyph(Face::SET, '!', &mark)) return false;
      Bounds b = mark.ink();
      // Placing each mark by its inner ink edge keeps the gap at 3 units, however wide the glyph
      // is.
      s->add(mark, CX - 1.5 - b.right);
      s->add(mark, CX + 1.5 - b.left);
      return true;
    }
    case Figure::PILCROW: {
      // The left half circle from (11, 21) down to (11, 11); fill_convex closes it with a straight
      // side along the first stem.
      std::vector<Point> bowl = arc(11, 16, 5, 90, 270);
      fill_convex(bowl, s);
      s->add_stroke({{11, -3}, {11, 21}, {16, 21}});
      s->add_stroke({{16, 21}, {16, -3}});
      return true;
    }
    case Figure::RIGHT_ANGLE: s->add_stroke({{4, 14}, {4, 2}, {17, 2}}); return true;
    case Figure::HOUSE: s->add_stroke({{3, 1}, {3, 10}, {CX, 17}, {18, 10}, {18, 1}, {3, 1}}); return true;
    case Figure::CENT: {
      Bounds b;
      if (!set_glyph(glyph, 'c', s, &b)) return false;
      // The stroke goes through the middle of the ink, not of the cell, so it follows the letter's
      // own position.
      const double x = (b.left + b.right) / 2;
      s->add_stroke({{x, b.bottom - 3}, {x, b.top + 3}});
      return true;
    }
    case Figure::POUND:
      s->add_stroke({{16.5, 17.5}, {15.3, 20}, {13, 21}, {10.6, 20.4}, {9.3, 18.3}, {9.3, 8}, {8.5, 3.5}, {7, 1.2},
                     {4.5, 0}, {17, 0}});
      s->add_stroke({{5.5, 10}, {14, 10}});
      return true;
    case Figure::YEN: {
      Bounds b;
      if (!set_glyph(glyph, 'Y', s, &b)) return false;
      const double x = (b.left + b.right) / 2;
      for (double at : {5.0, 8.5}) s->add_stroke({{x - 5, at}, {x + 5, at}});
      return true;
    }
    case Figure::PESETA: return joined(glyph, 'P', 't', 0.1, 0.8, s);
    case Figure::REVERSED_NOT: s->add_stroke({{3, 6}, {3, 10.5}, {18, 10.5}}); return true;
    case Figure::NOT: s->add_stroke({{3, 10.5}, {18, 10.5}, {18, 6}}); return true;
    case Figure::HALF: return fraction(glyph, '1', '2', s);
    case Figure::QUARTER: return fraction(glyph, '1', '4', s);
    case Figure::GUILLEMETS_LEFT:
      s->add_stroke({{9, 14}, {4, 8.5}, {9, 3}});
      s->add_stroke({{16, 14}, {11, 8.5}, {16, 3}});
      return true;
    case Figure::GUILLEMETS_RIGHT:
      s->add_stroke({{5, 14}, {10, 8.5}, {5, 3}});
      s->add_stroke({{12, 14}, {17, 8.5}, {12, 3}});
      return true;
    case Figure::INTEGRAL_TOP:
      // The stem reaches the cell's bottom edge at CX, and INTEGRAL_BOTTOM starts from the top
      // edge at the same x, so the halves line up when stacked. Moving one stem means moving the
      // other.
      s->add_stroke({{CX, CELL_BOTTOM}, {CX, 18}, {11.2, 20.2}, {12.8, 21.3}, {14.5, 21}, {15.5, 19.8}});
      return true;
    case Figure::INTEGRAL_BOTTOM:
      s->add_stroke({{CX, CELL_TOP}, {CX, 0}, {9.8, -2.2}, {8.2, -3.3}, {6.5, -3}, {5.5, -1.8}});
      return true;
    case Figure::ALMOST_EQUAL: {
      GlyphShape tilde;
      if (!glyph(Face::MATHLOW, 127, &tilde)) return false;
      // One tilde serves twice, shifted 3 up and 3 down, so the two lie 6 apart around its
      // original height.
      s->add(tilde, 0, 3);
      s->add(tilde, 0, -3);
      return true;
    }
    case Figure::BULLET_OPERATOR: fill_convex(circle(CX, CY, 1.8, 12), s); return true;
    case Figure::AE_SMALL: return joined(glyph, 'a', 'e', 0.25, 1, s);
    case Figure::AE_CAPITAL: return joined(glyph, 'A', 'E', 0.3, 1, s);
  }
  // A value that no case handles counts as not drawn.
  return false;
}

}  // namespace penplot
