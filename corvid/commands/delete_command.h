// Delete: one data set emptied, or the whole graph back to its defaults.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid {

void delete_command(ChartState& state);

}  // namespace corvid
