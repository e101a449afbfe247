// Text from today's files, which are mostly UTF-8, turned into the code-page
// 437 bytes the programs hold. Only a file that is valid UTF-8 and holds a
// character beyond ASCII counts as UTF-8: any other is taken as code page 437
// as it stands, so the files of the old programs read exactly as before.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF)
// with at least one byte above 127. A leading byte order mark counts.
bool is_utf8_beyond_ascii(std::string_view bytes);

struct Cp437Text {
  std::string bytes;
  // The line (from 1) of the first character that code page 437 lacks and
  // that became "?"; 0 when every character had its code.
  int first_unmapped_line = 0;
  // The same of a character drawn as its nearest (see cp437_nearest.h),
  // when that was asked for.
  int first_nearest_line = 0;
};

// Valid UTF-8 in, one code-page-437 byte a character out; a leading byte
// order mark is dropped. Lines are counted by their LF.
Cp437Text utf8_to_cp437(std::string_view utf8);

// The bytes as code page 437: through utf8_to_cp437 when they are UTF-8
// beyond ASCII, else unchanged.
Cp437Text text_as_cp437(std::string_view bytes);

// The same, a character code page 437 lacks drawn as its nearest where one
// is near, else as "?": for the texts of a chart, never refused.
Cp437Text utf8_to_cp437_nearest(std::string_view utf8);
Cp437Text text_as_cp437_nearest(std::string_view bytes);

}  // namespace platform
