/*
 * Checks cls cell by cell on the scripted screen, and checks that locate, con_puts and getrc work
 * on one cursor, counted from 0.
 */
#include "install/screen.h"

#include <gtest/gtest.h>

#include "console_fixture.h"
#include "install/console_output.h"

namespace install::testing {
namespace {

using ScreenTest = ConsoleTest;

TEST_F(ScreenTest, ClsBlanksEveryCellWithAttAndLeavesTheCursor) {
  con_puts("some text\r\non two rows");
  // Away from the corner, so that a cls that homed the cursor would fail.
  locate(7, 12);
  for (int attr : {7, 0x70, 0}) {
    SCOPED_TRACE(attr);
    setatt(attr);
    cls();
    for (int r = 0; r < platform::SCREEN_ROWS; ++r)
      for (int c = 0; c < platform::SCREEN_COLS; ++c)
        ASSERT_EQ(host.screen().at(r, c), (platform::Cell{' ', static_cast<uint8_t>(attr)}))
            << r << "," << c;
    EXPECT_EQ(host.screen().cursor_row(), 7);
    EXPECT_EQ(host.screen().cursor_col(), 12);
  }
}

TEST_F(ScreenTest, LocateMovesTheCursorThatGetrcReads) {
  locate(3, 41);
  int row = -1, col = -1;
  EXPECT_EQ(getrc(&row, &col), 3);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 41);
  con_puts("ab\r\n");
  // The row is also the return value, so a null row pointer is allowed.
  EXPECT_EQ(getrc(nullptr, &col), 4);
  EXPECT_EQ(col, 0);
}

}  // namespace
}  // namespace install::testing
