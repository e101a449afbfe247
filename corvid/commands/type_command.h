// Type: the kind of chart to draw.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid {

// The type menu; a graph type chosen is stored and shown.
void type_command(ChartState& state);

}  // namespace corvid
