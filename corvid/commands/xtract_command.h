// Xtract: the chart state replaced by a save file's.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid {

// Asks for a name and replaces the state with the file's, then redraws the
// main screen. A file that is not a save file, or holds a count or code
// that the program cannot use, is refused and the state stays as it was.
void xtract_command(ChartState& state);

// The same for a name already known (the one given at start): what follows
// the question.
void xtract_file(ChartState& state, const char* name);

}  // namespace corvid
