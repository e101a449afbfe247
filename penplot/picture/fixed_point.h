// Numbers of the vector pictures, written to a thousandth without printf:
// a picture holds one or two of them a stroke, and "%f" with its locale and
// general rounding was most of the time an SVG took to write.
#pragma once
#include <string>

namespace penplot {

// value rounded to the nearest thousandth (halves away from zero) appended
// as the shortest decimal that holds it: 18, 0.85, -3.125; never "-0". Values
// beyond the range of a picture's coordinates (1e12) are clamped to it.
void append_thousandths(std::string* out, double value);

}  // namespace penplot
