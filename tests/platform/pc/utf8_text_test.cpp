// Which bytes count as UTF-8, and what they become in code page 437.
#include "platform/pc/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::text_as_cp437;

// The choice between UTF-8 and code page 437 is made for the whole text: in "ok \xC3" the one
// cut-off character at the end makes every byte pass through unchanged.
TEST(Utf8Text, WhatIsReadAsUtf8AndWhatItBecomes) {
  const struct {
    const char* what;
    std::string bytes;
    std::string cp437;  // what text_as_cp437 gives
    int unmapped_line;
  } cases[] = {
      {"ASCII stays as it is", "\"Jan\" 10\r\n", "\"Jan\" 10\r\n", 0},
      {"accents and box lines have codes", "Caf\xC3\xA9 \xE2\x95\x94\xC2\xB5", "Caf\x82 \xC9\xE6", 0},
      {"a byte order mark is dropped", "\xEF\xBB\xBFK\xC3\xB6ln", "K\x94ln", 0},
      {"no code: ? on its line", "a\nb\n\xE2\x82\xAC 5\n\xE2\x82\xAC", "a\nb\n? 5\n?", 3},
      {"a PC glyph of a control code is not that code", "x\xE2\x98\xBA\xE2\x8C\x82", "x??", 1},
      {"four-byte character", "\xF0\x9F\x98\x80!", "?!", 1},
      // Not UTF-8: taken as code page 437 byte for byte.
      {"code page 437 text", "Caf\x82 \xC9\xCD\xBB", "Caf\x82 \xC9\xCD\xBB", 0},
      {"overlong form", "\xC0\xAF", "\xC0\xAF", 0},
      {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80", 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80", 0},
      {"cut short at the end", "ok \xC3", "ok \xC3", 0},
      {"continuation byte alone", "\x80z", "\x80z", 0},
  };
  for (const auto& c : cases) {
    platform::Cp437Text got = text_as_cp437(c.bytes);
    EXPECT_EQ(got.bytes, c.cp437) << c.what;
    EXPECT_EQ(got.first_unmapped_line, c.unmapped_line) << c.what;
  }
}

// ASCII alone gives false, although it is valid UTF-8, because both readings of it agree. One bad
// byte spoils the whole text, even after a good character.
TEST(Utf8Text, OnlyUtf8BeyondAsciiCounts) {
  EXPECT_FALSE(platform::is_utf8_beyond_ascii(""));
  EXPECT_FALSE(platform::is_utf8_beyond_ascii("plain 1 2\n"));
  EXPECT_TRUE(platform::is_utf8_beyond_ascii("\xC3\xA9"));
  EXPECT_FALSE(platform::is_utf8_beyond_ascii("\xC3\xA9\xFF"));
}

}  // namespace
