// The plot size: one of the module's table sizes, or a size the user types,
// bounded by the device's dot area.
#pragma once

namespace install {

void GetSize();
// Asks for length and width. Returns 0 when an answer was not a valid size,
// 1 when a size was stored or the user pressed Esc (nothing stored).
int GetUserSize();

}  // namespace install
