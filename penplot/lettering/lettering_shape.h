// A character as the pen letters it, in font units: x along the baseline,
// y up from it, capitals 21 high and a character's cell 21 wide. What the
// spacing of a text needs is the room the character takes along the
// baseline; box drawing and blocks instead fill their cell to its edges, so
// that they join their neighbours.
#pragma once
#include <vector>

#include "penplot/drawing/drawing.h"

namespace penplot {

constexpr double FONT_CAP_HEIGHT = 21.0;
constexpr double FONT_X_HEIGHT = 14.0;
constexpr double FONT_DESCENT = -7.0;
// The cell of box drawing and blocks: as wide as the text is high, from the
// descender to as far above the capitals, its middle where a dash stands.
constexpr double CELL_WIDTH = FONT_CAP_HEIGHT;
constexpr double CELL_BOTTOM = -7.0;
constexpr double CELL_TOP = 25.0;
constexpr double CELL_MIDDLE_Y = (CELL_BOTTOM + CELL_TOP) / 2;

struct GlyphShape {
  std::vector<std::vector<Point>> strokes;  // a stroke of one point is a dot of the pen
  double left = 0, right = 0;               // the room along the baseline
  bool fills_cell = false;                  // drawn at its own cell, which it reaches across

  void add_stroke(std::vector<Point> stroke) { strokes.push_back(std::move(stroke)); }
  // Strokes of another shape, each point (x, y) set at (dx + sx * x, dy + sy * y).
  void add(const GlyphShape& other, double dx = 0, double dy = 0, double sx = 1, double sy = 1);
  // The box of every point drawn; empty without strokes.
  Bounds ink() const;
  // left and right from the ink, or 0 to width for a blank character.
  void set_room_from_ink(double blank_width);
};

}  // namespace penplot
