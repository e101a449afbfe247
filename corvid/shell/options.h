// The Options command and its screens: every chart setting and the two
// settings of each data set, asked on rows 20 and 21.
#pragma once
#include <cstdint>

namespace corvid {

enum class Axis { X, Y };

// The options menu until "Quit"; each item opens one of the screens below.
void options_command();

// The axis menu of one axis: length, bounds, spacing and label format.
void edit_axis(Axis axis);
// The label format of one axis and, for the formats that use it, the digit
// count.
void edit_label_format(int16_t& label_format, int16_t& digits);

void edit_titles();
void edit_representation();
void edit_legend();
void edit_grid();
void edit_symbol_set();

}  // namespace corvid
