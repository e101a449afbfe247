// The main screen: banner, the framed "Current Option Settings" panel with the
// 17 setting fields, and the hint line.
#pragma once

namespace corvid {

void draw_main_screen();
// Redraws one field (0 to 16); any other number does nothing.
void show_setting(int field);

}  // namespace corvid
