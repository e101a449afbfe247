/*
 * Checks the plot size screens by typing into a scripted console and reading back the parameter
 * block, the flags and the screens seen at key waits. GetUserSize asks for a length and then a
 * width, and gives 0 for a refused value and 1 otherwise, Esc included. GetSize lists the sizes on
 * offer with a user-specified entry last, calls on that question when it is picked, and sets
 * FLAG_CHANGED from the outcome. The block must be loaded before a test alters its fields or types
 * keys.
 */
#include "install/plot_size_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screens_fixture.h"

namespace install {
namespace {

using testing::ScreensTest;

// One run of the two questions. The length limit follows from xmax and xdpi: (799 + 1) / 100 gives
// 8.000 inches. Keys stop at the first refused answer, because the width is not asked after a bad
// length.
struct UserSizeCase {
  const char* name;
  int dflags;
  uint16_t xmax;
  float xdpi;
  const char* keys;
  int result;
  float xwid, ywid;  // afterwards; the block starts at 8 x 6
};

class UserSize : public ScreensTest, public ::testing::WithParamInterface<UserSizeCase> {};

// Both sizes are compared even on failure, since a length that passed must not reach the block
// when the width is refused or left with Esc: 7 and then 6.001 still leaves 8 x 6.
TEST_P(UserSize, BoundsAndStores) {
  const UserSizeCase& c = GetParam();
  load_block();
  dd().set_flags(c.dflags);
  dd().set_xmax(c.xmax);
  dd().set_xdpi(c.xdpi);
  type(c.keys);
  EXPECT_EQ(GetUserSize(), c.result);
  EXPECT_EQ(dd().xwid(), c.xwid);
  EXPECT_EQ(dd().ywid(), c.ywid);
  EXPECT_EQ(host.keys_left(), 0u);
}

// Limits are cut to three decimals: 1000 / 300 becomes 3.333, so 3.3334 is refused. With DF_SIZE8
// the size is cut down to whole groups of 8 dots: 7.99 inches at 100 dpi is 799 dots, cut to 792,
// stored as 7.92. On the wide device 40.003 inches is 40003 dots, cut to 40000, so exactly 40
// inches remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserSize,
    ::testing::Values(
        UserSizeCase{"AtTheLimits", 0, 799, 100.0f, "8\r6\r", 1, 8.0f, 6.0f},
        UserSizeCase{"Defaults", 0, 799, 100.0f, "\r\r", 1, 8.0f, 6.0f},
        UserSizeCase{"Typed", 0, 799, 100.0f, "7.99\r5.55\r", 1, 7.99f, 5.55f},
        UserSizeCase{"PastTheLength", 0, 799, 100.0f, "8.001\r", 0, 8.0f, 6.0f},
        UserSizeCase{"PastTheWidthKeepsTheLength", 0, 799, 100.0f, "7\r6.001\r", 0, 8.0f, 6.0f},
        UserSizeCase{"Zero", 0, 799, 100.0f, "0\r", 0, 8.0f, 6.0f},
        UserSizeCase{"Negative", 0, 799, 100.0f, "5\r-1\r", 0, 8.0f, 6.0f},
        UserSizeCase{"NotANumber", 0, 799, 100.0f, "wide\r", 0, 8.0f, 6.0f},
        UserSizeCase{"Empty", 0, 799, 100.0f, "\b\r", 0, 8.0f, 6.0f},
        UserSizeCase{"ThirdsCutNotRounded", 0, 999, 300.0f, "3.333\r6\r", 1, 3.333f, 6.0f},
        UserSizeCase{"PastACutLimit", 0, 999, 300.0f, "3.3334\r", 0, 8.0f, 6.0f},
        UserSizeCase{"EscAtTheLength", 0, 799, 100.0f, "\x1b", 1, 8.0f, 6.0f},
        UserSizeCase{"EscAtTheWidthDropsTheLength", 0, 799, 100.0f, "7\r\x1b", 1, 8.0f, 6.0f},
        UserSizeCase{"BandsOf8", DF_SIZE8, 799, 100.0f, "7.99\r5.99\r", 1, 7.92f, 5.92f},
        UserSizeCase{"WholeBandsStay", DF_SIZE8, 799, 100.0f, "8.0\r6\r", 1, 8.0f, 6.0f},
        // 40003 dots do not fit a signed 16-bit count; they are cut all the same.
        UserSizeCase{"BandsOfAWideDevice", DF_SIZE8, 65535, 1000.0f, "40.003\r1\r", 1, 40.0f, 0.96f}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is padded to seven columns while the current value after the colon is not. The
// recorded screens are cleared before the second run so that index 1 is the wait at the width,
// after Enter has kept the length.
TEST_F(ScreensTest, UserSizeShowsLimitsInSevenColumns) {
  load_block();
  dd().set_xwid(7.5f);
  type("\x1b");
  GetUserSize();
  EXPECT_EQ(seen(0, 2), "Plot length (X axis) up to   8.000\": 7.500");
  cls();
  locate(0, 0);
  host.seen.clear();
  type("\r\x1b");
  GetUserSize();
  EXPECT_EQ(seen(1, 3), " Plot width (Y axis) up to   6.000\": 6.000");
}

// With a size table of two entries after the block; the current size is the
// second.
class PlotSize : public ScreensTest {
 protected:
  // Each entry takes 10 bytes: a word with the offset of its name, then length and width as
  // floats. A zero word at byte 20 ends the list. Name offsets count from the start of the module,
  // not of the table, hence the DRVDATA_SIZE added to 30 and 40. The last name ends at byte 46,
  // within the 60 bytes asked for.
  void with_table() {
    load_block(60);
    uint8_t* table = driver + DRVDATA_SIZE;
    dd().set_sizetab(DRVDATA_SIZE);
    put_word(table, DRVDATA_SIZE + 30);
    put_float(table + 2, 10.0f);
    put_float(table + 6, 7.5f);
    put_word(table + 10, DRVDATA_SIZE + 40);
    put_float(table + 12, 8.0f);
    put_float(table + 16, 6.0f);
    put_word(table + 20, 0);
    std::strcpy(reinterpret_cast<char*>(table + 30), "A size");
    std::strcpy(reinterpret_cast<char*>(table + 40), "Letter");
  }
};

TEST_F(PlotSize, TableSizesWithTheCurrentOneOffered) {
  with_table();
  type("1\r");
  GetSize();
  EXPECT_EQ(seen(0, 5), "1.   10.000 x  7.500   A size");
  EXPECT_EQ(seen(0, 6), "2.    8.000 x  6.000   Letter");
  EXPECT_EQ(seen(0, 7), "3.   User specified");
  EXPECT_EQ(seen(0, 8), "Esc  Return to previous menu");
  EXPECT_EQ(seen(0, 10), "Enter option number (Esc or 1 to 3): 2");
  EXPECT_EQ(dd().xwid(), 10.0f);
  EXPECT_EQ(dd().ywid(), 7.5f);
  EXPECT_EQ(flags, FLAG_CHANGED);
}

// A width of 6.001 against the table's 6.0 is enough to miss the second entry, as both dimensions
// have to match. The default then falls back to 1, and Esc leaves the flags clear.
TEST_F(PlotSize, NoMatchingEntryOffersTheFirst) {
  with_table();
  dd().set_ywid(6.001f);
  type("\x1b");
  GetSize();
  EXPECT_EQ(seen(0, 10), "Enter option number (Esc or 1 to 3): 1");
  EXPECT_EQ(flags, 0);
}

// With no table the block's own size becomes option 1. Picking it sets FLAG_CHANGED although the
// size stays 7.25.
TEST_F(PlotSize, WithoutATableTheCurrentSizeCountsAsAChange) {
  load_block();
  dd().set_xwid(7.25f);
  type("\r");
  GetSize();
  EXPECT_EQ(seen(0, 5), "1.    7.250 x 6.000");
  EXPECT_EQ(seen(0, 6), "2.   User specified");
  EXPECT_EQ(seen(0, 9), "Enter option number (Esc or 1 to 2): 1");
  EXPECT_EQ(dd().xwid(), 7.25f);
  EXPECT_EQ(flags, FLAG_CHANGED);
}

// The keys pick option 2, give a length of 9 past the limit of 8, dismiss the message with a
// blank, and leave the redrawn screen with Esc.
TEST_F(PlotSize, InvalidSizeShowsTheScreenAgain) {
  load_block();
  type("2\r9\r \x1b");
  GetSize();
  EXPECT_TRUE(ever_shown("Invalid size.  Press any key to continue..."));
  EXPECT_EQ(seen(host.seen.size() - 1, 6), "2.   User specified");
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(dd().xwid(), 8.0f);
}

// GetUserSize gives 1 for Esc just as for a stored size, so GetSize sets the flag here and returns
// without showing its list again, while the typed 7 is dropped.
TEST_F(PlotSize, EscAtTheWidthCountsAsAChangeWithoutMessage) {
  load_block();
  type("2\r7\r\x1b");
  GetSize();
  EXPECT_FALSE(ever_shown("Invalid size"));
  EXPECT_EQ(dd().xwid(), 8.0f);
  EXPECT_EQ(flags, FLAG_CHANGED);
  EXPECT_EQ(host.keys_left(), 0u);
}

// The two table entries push the user-specified choice to number 3; without a table it is 2.
TEST_F(PlotSize, UserSizeStored) {
  with_table();
  type("3\r7.5\r5\r");
  GetSize();
  EXPECT_EQ(dd().xwid(), 7.5f);
  EXPECT_EQ(dd().ywid(), 5.0f);
  EXPECT_EQ(flags, FLAG_CHANGED);
}

}  // namespace
}  // namespace install
