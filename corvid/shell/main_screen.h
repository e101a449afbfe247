// The main screen: banner, the framed "Current Option Settings" panel with the
// 17 setting fields, and the hint line.
#pragma once

#include "corvid/state/chart_state.h"

namespace corvid {

// The setting fields of the panel, in the order the program numbers them.
enum MainScreenField : int {
  FIELD_SET_A = 0,  // to FIELD_SET_A + 4 for set E
  FIELD_X_LENGTH = 5,
  FIELD_X_LOWER = 6,
  FIELD_X_UPPER = 7,
  FIELD_X_SPACING = 8,
  FIELD_Y_LENGTH = 9,
  FIELD_Y_LOWER = 10,
  FIELD_Y_UPPER = 11,
  FIELD_Y_SPACING = 12,
  FIELD_GRAPH_TYPE = 13,
  FIELD_GRAPH_TITLE = 14,
  FIELD_X_TITLE = 15,
  FIELD_Y_TITLE = 16,
  FIELD_COUNT = 17,
};

// The screen showing the state.
void draw_main_screen(const ChartState& state);
// Redraws one field (0 to FIELD_COUNT - 1); any other number does nothing.
void show_setting(const ChartState& state, int field);

}  // namespace corvid
