// How the sets of a chart drawn from the command line are told apart when
// asked: each in a pen of its own, its line in a pattern, its bars in a
// hatching no other set has, and a legend that shows what is drawn. The
// interactive program draws with no style at all, as it always did.
#pragma once
#include <cstdint>

#include "corvid/output/dashed_pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

struct SeriesStyle {
  bool pens = false;        // frame, axes and texts in pen 1, set A in pen 2, B in 3, ...
  bool default_patterns = false;  // sets drawn as lines alone get patterns of their own
  bool pattern_given[DATA_SET_COUNT] = {};
  LinePattern patterns[DATA_SET_COUNT] = {};
};

// The pen of set k (0 for A).
constexpr int set_pen(int16_t k) { return k + 2; }
// The pen of the frame, the axes and the texts.
constexpr int FRAME_PEN = 1;

// The pattern set k's line is drawn in: the one given, else in monochrome
// one of its own for a set drawn as lines alone, else solid.
LinePattern line_pattern(const SeriesStyle& style, const DataSet& set, int16_t k);

// Pens selected only when the style asks for them.
void take_set_pen(Pen& pen, const SeriesStyle* style, int16_t k);
void take_frame_pen(Pen& pen, const SeriesStyle* style);

}  // namespace corvid
