// A printer's dots made into pen strokes: the dots of a row that touch one
// another become one stroke, which the pen inks from the run's first edge to
// its last.
#pragma once
#include <vector>

#include "penplot/device_streams/stream_drawing.h"

namespace penplot {

struct PageDot {
  long x, y;           // the dot's top left, in units_x and units_y parts of an inch from the page's
  long width, height;  // its column and row pitch, the same units
};

// The strokes of the dots into *drawing, on a page page_height inches high,
// and the pen as wide as the lowest row is high.
void add_dots(std::vector<PageDot> dots, double units_x, double units_y, double page_height, StreamDrawing* drawing);

}  // namespace penplot
