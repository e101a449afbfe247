// Plot: the chart into a plot file.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid {

// Asks for a name and draws the chart, at the sizes the settings give, into
// a plot file of that name, which replaces an old one only once complete.
void plot_command(ChartState& state);

}  // namespace corvid
