// Box drawing, blocks and hatching: what fills a character's cell or a part
// of it, in font units (lettering_shape.h). Filled parts are hatched in
// lines close enough to run together at the sizes charts letter in, as a
// plotter fills with its pen.
#pragma once
#include <vector>

#include "penplot/lettering/lettering_shape.h"
#include "penplot/lettering/lettering_sources.h"

namespace penplot {

// Lines of a fill this far apart, font units.
constexpr double FILL_SPACING = 1.2;
// A double line's two strokes lie this far either side of a single one's.
constexpr double DOUBLE_LINE_OFFSET = 2.5;

// The arms from the cell's edges to its middle, double ones as two lines
// that meet as the PC's box characters do.
void draw_box(Arms arms, GlyphShape* shape);
void draw_block(Block part, GlyphShape* shape);
// Diagonals across the whole cell, lined up with the next cell's.
void draw_shade(int density, GlyphShape* shape);

// A convex polygon's outline, filled with lines back and forth.
void fill_convex(const std::vector<Point>& corners, GlyphShape* shape);
// A rectangle filled but for the ring between the radii round (cx, cy);
// inner 0 leaves a disc blank.
void fill_rectangle_around(double left, double bottom, double right, double top, double cx, double cy,
                           double inner, double outer, GlyphShape* shape);
// Points round a circle, the first repeated at the end.
std::vector<Point> circle(double cx, double cy, double r, int sides = 24);

}  // namespace penplot
