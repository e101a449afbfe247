// The X and Y axis screens of Options: length, bounds and spacing typed as
// numbers, and the label format with its digit count.
#pragma once
#include <cstdint>

#include "corvid/state/chart_state.h"

namespace corvid {

// The axis menu of one axis until "Quit".
void edit_axis(ChartState& state, Axis axis);
// The label format of one axis and, for the formats that use it, the digit
// count.
void edit_label_format(int16_t& label_format, int16_t& digits);

}  // namespace corvid
