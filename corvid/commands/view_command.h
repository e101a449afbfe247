// View: the chart on the graphics screen.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid {

// The chart on a cleared graphics page until a key, then the text screen
// again, cleared (the main loop redraws it).
void view_command(ChartState& state);

}  // namespace corvid
