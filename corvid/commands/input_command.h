// The Input command: fills one data set from the keyboard or a data file.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid {

void input_command(ChartState& state);

}  // namespace corvid
