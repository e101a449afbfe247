// Boxes filled with one of the five hatch patterns: the bars and the keys of
// the legend; or, for sets told apart, with a hatching of each set's own.
#pragma once
#include <cstdint>

#include "corvid/output/pen.h"

namespace corvid {

// The outline of the box, then the strokes of the pattern (0 to 4; any other
// code leaves the box empty).
void draw_hatched_box(Pen& pen, double x0, double x1, double y0, double y1, int16_t pattern);

// The box of set k (0 to 4) in a chart drawn with a series style: a hatching
// that no other set's resembles (lines rising, level, upright, falling, and
// crossed), laid on the page's grid so that stacked boxes continue it.
void draw_set_hatched_box(Pen& pen, double x0, double x1, double y0, double y1, int16_t k);

}  // namespace corvid
