/*
 * Writes text through con_puts and con_printf to the fixture's scripted host, then checks the
 * rows, cursor, cell attributes and bell count it recorded.
 */
#include "install/console_output.h"

#include <gtest/gtest.h>

#include "console_fixture.h"
#include "install/screen.h"

namespace install::testing {
namespace {

using ConsoleOutputTest = ConsoleTest;

TEST_F(ConsoleOutputTest, ControlCharactersActAsTheTeletype) {
  struct Case {
    const char* text;
    const char* row0;
    const char* row1;
    int beeps;
  };
  // A line feed keeps the column: after "ab" the cursor is at column 2, so "cd" starts there on
  // row 1. Backspace moves without erasing, which leaves the "c" in "aXc".
  const Case cases[] = {
      {"ab\rc", "cb", "", 0},
      {"ab\ncd", "ab", "  cd", 0},
      {"ab\r\ncd", "ab", "cd", 0},
      {"abc\b\bX", "aXc", "", 0},
      {"\bab", "ab", "", 0},  // no further left than column 0
      {"a\ab\a", "ab", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host = platform::ScriptedHost();
    con_puts(c.text);
    EXPECT_EQ(trimmed(0), c.row0);
    EXPECT_EQ(trimmed(1), c.row1);
    EXPECT_EQ(host.beeps(), c.beeps);
  }
}

TEST_F(ConsoleOutputTest, LineFeedOnTheBottomRowScrolls) {
  con_puts("top");
  locate(24, 0);
  // The line feed on row 24 moves everything up one row, so "x" ends on row 23.
  con_puts("x\r\ny");
  EXPECT_EQ(trimmed(0), "");  // "top" scrolled off
  EXPECT_EQ(trimmed(23), "x");
  EXPECT_EQ(trimmed(24), "y");
  EXPECT_EQ(host.screen().cursor_row(), 24);
  EXPECT_EQ(host.screen().cursor_col(), 1);
}

TEST_F(ConsoleOutputTest, FormatsAsTheOldRunTime) {
  // The exponent has three digits, and a "%d" passed as an argument prints unexpanded.
  con_printf("%-5.5s|%3d|%.3lf|%6.3lf|%e|%s", "abcdefg", 7, 1.5, 2.25, 1e6, "%d");
  EXPECT_EQ(trimmed(0), "abcde|  7|1.500| 2.250|1.000000e+006|%d");
}

TEST_F(ConsoleOutputTest, WritingKeepsTheAttributeTheScreenWasClearedWith) {
  setatt(0x1F);
  cls();
  con_puts("ab");
  EXPECT_EQ(host.screen().at(0, 0), (platform::Cell{'a', 0x1F}));
  EXPECT_EQ(host.screen().at(0, 1), (platform::Cell{'b', 0x1F}));
}

}  // namespace
}  // namespace install::testing
