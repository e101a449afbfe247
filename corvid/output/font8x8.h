// The 8 x 8 character glyphs of the screen back end: 8 bytes a character, top
// row first, the leftmost pixel in the most significant bit. Codes 0 to 127
// have the shapes of the PC's ROM font (code 0 is blank).
#pragma once
#include <cstdint>

namespace corvid {

extern const uint8_t font8x8[256][8];

}  // namespace corvid
