// Options: every chart setting and the two settings of each data set, asked
// on the prompt rows.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid {

// The options menu until "Quit"; each item opens one of the screens below
// or, for the axes, one of axis_options.h.
void options_command(ChartState& state);

void edit_titles(ChartState& state);
void edit_representation(ChartState& state);
void edit_legend(ChartState& state);
void edit_grid(ChartState& state);
void edit_symbol_set(ChartState& state);

}  // namespace corvid
