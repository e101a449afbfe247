// Where the charts stand on the page or the paper, in inches: the corner
// where the axes meet, and what is laid out from it.
#pragma once

namespace corvid {

// The axes meet at (PLOT_LEFT, PLOT_BOTTOM).
constexpr double PLOT_LEFT = 1.5;
constexpr double PLOT_BOTTOM = 1.25;
// The top of the X axis labels; the axis title and the legend row hang a
// number of text heights below it.
constexpr double X_LABEL_TOP = 1.13;
// The X axis's ticks reach down to here.
constexpr double X_TICK_END = 1.19;
// A bar keeps this much clear at both ends of its category's slot.
constexpr double BAR_GAP = 0.1;

}  // namespace corvid
