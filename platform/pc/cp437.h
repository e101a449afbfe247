// Code page 437, the PC's character set, to Unicode and back. Codes 0 to 31
// and 127 are the glyphs the PC shows for them (smileys, arrows, the house).
#pragma once
#include <cstdint>
#include <string>

namespace platform {

char32_t cp437_to_unicode(uint8_t code);

// The code-page-437 byte for a Unicode character, or -1 when it has none.
// Control characters 0 to 31 map to themselves (they are typed as such).
int unicode_to_cp437(char32_t ch);

// Appends one character in UTF-8, the host terminal's encoding.
void append_utf8(std::string& out, char32_t ch);

}  // namespace platform
