// A small chart for the tests of View: three Numeric-Numeric sets, North,
// South and East, of four points each, drawn as lines on an XY graph.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid_test {

void fill_three_xy_sets(corvid::ChartState& state);

}  // namespace corvid_test
