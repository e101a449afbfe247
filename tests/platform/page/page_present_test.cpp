/*
 * Checks where a page lands on a terminal and the bytes that put it there. The layout tests feed
 * terminal capabilities and a size in cells to layout_page, first with worked sizes and then over
 * a sweep of bounds. The compose tests read the finished escape string, where order matters: an
 * old kitty image is deleted, the screen cleared, the cursor placed and the picture sent. Layout
 * positions count from 0 and cursor positions from 1, so column 8 appears as 9.
 */
#include "platform/page/page_present.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using platform::GraphicsCaps;
using platform::PageLayout;

// A maximum left at 0 sets no bound: the first sixel case below still gets 640 by 480.
GraphicsCaps caps_of(GraphicsCaps::Kind kind, int cw, int ch, int mw = 0, int mh = 0) {
  GraphicsCaps c;
  c.kind = kind;
  c.cell_width = cw;
  c.cell_height = ch;
  c.max_width = mw;
  c.max_height = mh;
  return c;
}

TEST(LayoutPage, FitsCentresAndFallsBack) {
  struct Case {
    const char* what;
    GraphicsCaps caps;
    int rows, cols;
    GraphicsCaps::Kind kind;
    int width, height, row, col;
  };
  // The last text row is kept free and the page keeps its 4:3 shape. For kitty at 200x60 that
  // leaves 59 * 20 = 1180 pixels of height, so the width is 1573 and the height 1179. The picture
  // covers 158 columns, and (200 - 158) / 2 gives column 21. In braille a cell holds 2 by 4 dots,
  // so 24 rows give 96 dots of height.
  const Case cases[] = {
      {"sixel 80x25, 10x20 cells", caps_of(GraphicsCaps::Sixel, 10, 20), 25, 80,
       GraphicsCaps::Sixel, 640, 480, 0, 8},
      {"kitty 200x60: fills the height", caps_of(GraphicsCaps::Kitty, 10, 20), 60, 200,
       GraphicsCaps::Kitty, 1573, 1179, 0, 21},
      {"sixel held to its graphics size", caps_of(GraphicsCaps::Sixel, 10, 20, 1000, 1000), 60, 200,
       GraphicsCaps::Sixel, 1000, 750, 10, 50},
      {"kitty has no graphics size limit", caps_of(GraphicsCaps::Kitty, 10, 20, 1000, 1000), 60, 200,
       GraphicsCaps::Kitty, 1573, 1179, 0, 21},
      {"kitty 120x40: between scales 1 and 2", caps_of(GraphicsCaps::Kitty, 10, 20), 40, 120,
       GraphicsCaps::Kitty, 1040, 780, 0, 8},
      {"kitty 140x50: scale 2 fills 98%", caps_of(GraphicsCaps::Kitty, 10, 20), 50, 140,
       GraphicsCaps::Kitty, 1280, 960, 0, 6},
      {"sixel 100x32 of 12x24: between scales, within its graphics size",
       caps_of(GraphicsCaps::Sixel, 12, 24, 1000, 1000), 32, 100, GraphicsCaps::Sixel, 992, 744, 0, 8},
      {"small sixel terminal: reduced", caps_of(GraphicsCaps::Sixel, 10, 20), 5, 20,
       GraphicsCaps::Sixel, 106, 79, 0, 4},
      {"pixels without a cell size: braille", caps_of(GraphicsCaps::Sixel, 0, 0), 25, 80,
       GraphicsCaps::Braille, 128, 96, 0, 8},
      {"braille, cell size known (8 x 20)", caps_of(GraphicsCaps::Braille, 8, 20), 25, 80,
       GraphicsCaps::Braille, 160, 96, 0, 0},
      {"braille 200x60", caps_of(GraphicsCaps::Braille, 0, 0), 60, 200, GraphicsCaps::Braille, 314,
       236, 0, 21},
  };
  for (const Case& c : cases) {
    PageLayout l = platform::layout_page(c.caps, c.rows, c.cols);
    EXPECT_EQ(l.kind, c.kind) << c.what;
    EXPECT_EQ(l.picture.width, c.width) << c.what;
    EXPECT_EQ(l.picture.height, c.height) << c.what;
    EXPECT_EQ(l.row, c.row) << c.what;
    EXPECT_EQ(l.col, c.col) << c.what;
  }
}

// Starts at two rows, the least that leaves one for the picture. The cell height 2 * cw + 1 is
// never exactly twice the width, so rounding up to whole cells is exercised too.
TEST(LayoutPage, NeverReachesTheLastRowNorPastTheLastColumn) {
  for (auto kind : {GraphicsCaps::Braille, GraphicsCaps::Sixel, GraphicsCaps::Kitty})
    for (int cw : {7, 10, 13})
      for (int rows = 2; rows < 90; rows += 3)
        for (int cols = 10; cols < 260; cols += 17) {
          PageLayout l = platform::layout_page(caps_of(kind, cw, 2 * cw + 1), rows, cols);
          ASSERT_LE(l.row + l.cell_rows, rows - 1) << rows << "x" << cols;
          ASSERT_LE(l.col + l.cell_cols, cols) << rows << "x" << cols;
          ASSERT_GT(l.picture.width, 0);
        }
}

TEST(ComposePageView, PaintsColoursExplicitlyAndPlacesThePicture) {
  platform::GraphicsPage page;
  // The single pixel at the top left makes the first braille cell U+2801, its upper left dot
  // alone.
  page.set(0, 0);
  struct Case {
    GraphicsCaps caps;
    const char* picture_start;  // what follows the cursor placement
  };
  const Case cases[] = {
      {caps_of(GraphicsCaps::Sixel, 10, 20), "\x1b[1;9H\x1bP"},
      {caps_of(GraphicsCaps::Kitty, 10, 20), "\x1b[1;9H\x1b_Ga=T"},
      {caps_of(GraphicsCaps::Braille, 0, 0), "\x1b[1;9H\u2801"},
  };
  for (const Case& c : cases) {
    std::string out = platform::compose_page_view(c.caps, page, 25, 80);
    size_t clear = out.find("\x1b[0;97;40m\x1b[2J");
    ASSERT_NE(clear, std::string::npos) << "white on black, whole screen";
    // The colour sequence is 10 bytes and the clear 4, so the cursor move must follow at once. The
    // + 1 keeps the escape character out of the failure message.
    EXPECT_EQ(out.find(c.picture_start), clear + 14) << c.picture_start + 1;
    EXPECT_EQ(out.substr(out.size() - 4), "\x1b[0m");
    if (c.caps.kind == GraphicsCaps::Kitty) {
      EXPECT_EQ(out.find("\x1b_Ga=d,d=I"), 0u) << "an image shown before goes first";
    }
  }
}

TEST(ComposePageView, BrailleRowsEachPlacedBelowTheLastRow) {
  platform::GraphicsPage page;
  std::string out = platform::compose_page_view(caps_of(GraphicsCaps::Braille, 0, 0), page, 25, 80);
  // Matches cursor moves only, as the colour and clear sequences end in other letters.
  std::regex move("\x1b\\[([0-9]+);([0-9]+)H");
  int rows = 0, last = 0;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), move); it != std::sregex_iterator(); ++it) {
    int row = std::stoi((*it)[1]);
    EXPECT_EQ(row, last + 1);
    EXPECT_EQ((*it)[2], "9");
    last = row;
    ++rows;
  }
  // The page is empty, yet each of the 24 rows above the last one is still placed.
  EXPECT_EQ(rows, 24);
}

TEST(ComposePageRemoval, OnlyKittyLeavesSomethingToDelete) {
  EXPECT_EQ(platform::compose_page_removal(caps_of(GraphicsCaps::Braille, 0, 0)), "");
  EXPECT_EQ(platform::compose_page_removal(caps_of(GraphicsCaps::Sixel, 10, 20)), "");
  // Searching backwards from position 0 makes this a test of the prefix.
  EXPECT_EQ(platform::compose_page_removal(caps_of(GraphicsCaps::Kitty, 10, 20)).rfind("\x1b_Ga=d", 0), 0u);
}

}  // namespace
