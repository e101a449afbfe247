// Save: the whole chart state to a save file.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid {

// Asks for a name and writes every setting and all five data sets to it,
// replacing a file of that name only once the new one is complete.
void save_command(ChartState& state);

}  // namespace corvid
