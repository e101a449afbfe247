// Options: every chart setting and the two settings of each data set, asked
// on the prompt rows.
#pragma once

namespace corvid {

// The options menu until "Quit"; each item opens one of the screens below
// or, for the axes, one of axis_options.h.
void options_command();

void edit_titles();
void edit_representation();
void edit_legend();
void edit_grid();
void edit_symbol_set();

}  // namespace corvid
