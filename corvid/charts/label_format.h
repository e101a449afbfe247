// The texts of axis labels in the four label formats.
#pragma once
#include <cstdint>
#include <string>

namespace corvid {

// The value as the LabelFormat writes it with the digit count (held to 0 to
// 9); a code that names no format writes Fixed.
std::string format_label(int16_t format, int16_t digits, double value);

}  // namespace corvid
