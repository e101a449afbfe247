/*
 * Feeds a TextScreen bytes and positions and checks the rows and cursor they leave. The console
 * tests send text through write(), one console_put for each byte, and read rows back through
 * trimmed(). The last test calls put and set_cursor directly with positions off the page of 25
 * rows by 80 columns. Every check relies on a new screen being blank with its cursor at row 0,
 * column 0.
 */
#include "platform/pc/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::TextScreen;

// Dropping the padding lets a blank row compare equal to "", but it also hides any spaces written
// at the end of a row.
std::string trimmed(const TextScreen& s, int row) {
  std::string t = s.row_text(row);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

void write(TextScreen& s, const std::string& text) {
  for (char c : text) s.console_put(static_cast<uint8_t>(c));
}

TEST(TextScreenConsole, ControlCharactersMoveTheCursorTheDosWay) {
  struct Case {
    const char* what;
    std::string text;
    int row, col;
    const char* row0;
    const char* row1;
  };
  // In the last case 80 x's fill row 0, so the y lands at row 1, column 0 and leaves the cursor at
  // 1, 1.
  const Case cases[] = {
      {"plain text", "abc", 0, 3, "abc", ""},
      {"CR goes to column 0 and overwrites", "abc\rX", 0, 1, "Xbc", ""},
      {"LF keeps the column", "ab\ncd", 1, 4, "ab", "  cd"},
      {"CR LF starts the next line", "ab\r\ncd", 1, 2, "ab", "cd"},
      {"BS steps left without erasing", "ab\bX", 0, 2, "aX", ""},
      {"BS stops at column 0", "\b\bA", 0, 1, "A", ""},
      {"a full row wraps", std::string(80, 'x') + "y", 1, 1, nullptr, "y"},
  };
  for (const Case& c : cases) {
    TextScreen s;
    write(s, c.text);
    EXPECT_EQ(s.cursor_row(), c.row) << c.what;
    EXPECT_EQ(s.cursor_col(), c.col) << c.what;
    // A null row0 leaves the first row unchecked.
    if (c.row0) {
      EXPECT_EQ(trimmed(s, 0), c.row0) << c.what;
    }
    EXPECT_EQ(trimmed(s, 1), c.row1) << c.what;
  }
}

TEST(TextScreenConsole, BellIsReportedAndWritesNothing) {
  TextScreen s;
  EXPECT_TRUE(s.console_put(7));
  EXPECT_FALSE(s.console_put('a'));
  EXPECT_EQ(trimmed(s, 0), "a");
  EXPECT_EQ(s.cursor_col(), 1);
}

TEST(TextScreenConsole, TheBottomRowScrollsThePageUp) {
  TextScreen s;
  // The last letter is 'A' + 24, 'Y'; its line feed on row 24 moves it up to row 23.
  for (int i = 0; i < 25; ++i) write(s, std::string(1, static_cast<char>('A' + i)) + "\r\n");
  // 25 lines and a final line end: "A" scrolled off, the bottom row is new.
  EXPECT_EQ(trimmed(s, 0), "B");
  EXPECT_EQ(trimmed(s, 23), "Y");
  EXPECT_EQ(trimmed(s, 24), "");
  EXPECT_EQ(s.cursor_row(), 24);
  // The last cell of the page wraps and scrolls too.
  s.set_cursor(24, 79);
  write(s, "z");
  EXPECT_EQ(trimmed(s, 23), std::string(79, ' ') + "z");
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_col(), 0);
}

TEST(TextScreen, OutsideCellsAreIgnoredAndTheCursorIsClamped) {
  TextScreen s;
  s.put(-1, 0, 'x', 0x0F);
  s.put(25, 0, 'x', 0x0F);
  s.put(0, 80, 'x', 0x0F);
  EXPECT_TRUE(s == TextScreen());
  EXPECT_EQ(s.at(30, 90).ch, ' ');
  // Column 80, one past the last cell, is a legal cursor position that hides it, so clamping below
  // stops at 80 and not 79.
  s.set_cursor(24, 80);
  EXPECT_TRUE(s.cursor_hidden());
  s.set_cursor(99, 99);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_col(), 80);
  s.set_cursor(-3, -3);
  EXPECT_EQ(s.cursor_row(), 0);
  EXPECT_EQ(s.cursor_col(), 0);
}

}  // namespace
