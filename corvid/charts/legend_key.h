// The key of a set in the legend of a chart drawn with a series style: what
// the chart draws for the set, in the set's pen. A set drawn as a line shows
// a short line in its pattern, one drawn with symbols its symbol, one drawn
// with both the symbol on the line; a bar's key is a box of its hatching.
#pragma once
#include <cstdint>

#include "corvid/charts/chart_types.h"
#include "corvid/charts/series_style.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// The sample line, long enough to show a pattern's dashes and gaps twice.
constexpr double KEY_LINE_LENGTH = 0.4;
constexpr double KEY_BOX_WIDTH = 0.5;

// The room a key takes on the row, before the gap to its title.
double styled_key_width(LegendKeys keys);

// The key of set k from x on the row's base line y; sy is half a symbol's
// height, box_height a box key's.
void draw_styled_key(Pen& pen, const SeriesStyle& style, const DataSet& set, int16_t k, LegendKeys keys, double x,
                     double y, double sy, double box_height);

}  // namespace corvid
