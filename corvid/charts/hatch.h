// Boxes filled with one of the five hatch patterns: the bars and the keys of
// the legend.
#pragma once
#include <cstdint>

#include "corvid/output/pen.h"

namespace corvid {

// The outline of the box, then the strokes of the pattern (0 to 4; any other
// code leaves the box empty).
void draw_hatched_box(Pen& pen, double x0, double x1, double y0, double y1, int16_t pattern);

}  // namespace corvid
