#include "platform/page/page_braille.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Bitmap;
using platform::BrailleGrid;
using platform::GraphicsPage;

TEST(BrailleCells, DotsLandOnTheirBrailleBits) {
  Bitmap dots(3, 5);  // partial cells at the right and the bottom
  dots.set(0, 0);     // dot 1
  dots.set(1, 3);     // dot 8
  dots.set(0, 3);     // dot 7
  dots.set(1, 1);     // dot 5
  dots.set(2, 4);     // dot 1 of the cell down and right
  BrailleGrid g = platform::braille_cells(dots);
  ASSERT_EQ(g.cols, 2);
  ASSERT_EQ(g.rows, 2);
  EXPECT_EQ(g.at(0, 0), char32_t(0x2800 + 0x01 + 0x80 + 0x40 + 0x10));
  EXPECT_EQ(g.at(1, 0), char32_t(0x2800));
  EXPECT_EQ(g.at(0, 1), char32_t(0x2800));
  EXPECT_EQ(g.at(1, 1), char32_t(0x2801));
}

TEST(BrailleCells, FramedPageAtEightyByTwentyFive) {
  // A frame round the page edge, reduced to the 128 x 96 dots braille uses
  // on an 80 x 25 terminal: every edge survives as a full line of dots.
  GraphicsPage page;
  for (int x = 0; x < 640; ++x) page.set(x, 0), page.set(x, 199);
  for (int y = 0; y < 200; ++y) page.set(0, y), page.set(639, y);
  BrailleGrid g = platform::braille_cells(platform::scale_bitmap(platform::bitmap_of_page(page), 128, 96));
  ASSERT_EQ(g.cols, 64);
  ASSERT_EQ(g.rows, 24);
  EXPECT_EQ(g.at(0, 0), U'\u284F');   // left column of dots and the top row
  EXPECT_EQ(g.at(63, 0), U'\u28B9');  // right column and the top row
  EXPECT_EQ(g.at(0, 23), U'\u28C7');
  EXPECT_EQ(g.at(63, 23), U'\u28F8');
  for (int c = 1; c < 63; ++c) {
    EXPECT_EQ(g.at(c, 0), U'\u2809') << c;   // top dots of both columns
    EXPECT_EQ(g.at(c, 23), U'\u28C0') << c;  // bottom dots
    EXPECT_EQ(g.at(c, 12), U'\u2800') << c;
  }
  for (int r = 1; r < 23; ++r) {
    EXPECT_EQ(g.at(0, r), U'\u2847') << r;
    EXPECT_EQ(g.at(63, r), U'\u28B8') << r;
  }
}

void mark_text(GraphicsPage& page, int x, int y, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) page.mark_glyph(x + 8 * int(i), y, static_cast<uint8_t>(text[i]));
}

// Upright text is drawn from the last character up to the first.
void mark_upright(GraphicsPage& page, int x, int bottom_y, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    page.mark_glyph(x, bottom_y - 8 * int(i), static_cast<uint8_t>(text[text.size() - 1 - i]));
}

std::string row_text(const BrailleGrid& g, int row, int col, int n) {
  std::string s;
  for (int c = col; c < col + n; ++c) {
    char32_t ch = g.at(c, row);
    s += ch < 0x80 ? static_cast<char>(ch) : '*';
  }
  return s;
}

TEST(OverlayMarks, TextsStayWholeAndCentredWhereTheyWereDrawn) {
  GraphicsPage page;
  mark_text(page, 100, 150, "1.0e+000");  // 64 pixels: 6.4 cells, needs 8
  mark_text(page, 500, 150, "9");          // another text on the same row
  mark_upright(page, 20, 100, "AB");
  BrailleGrid g = platform::braille_cells(Bitmap(128, 96));
  platform::overlay_marks(g, page, 128, 96);
  // Text centre at pixel 132 = cell 13.2: eight cells from 9; glyph rows
  // 150-157 lie in cell row 18.
  EXPECT_EQ(row_text(g, 18, 8, 10), "*1.0e+000*");
  EXPECT_EQ(g.at(50, 18), U'9');
  // The upright text reads from top to bottom in one column.
  EXPECT_EQ(g.at(2, 11), U'A');
  EXPECT_EQ(g.at(2, 12), U'B');
  int letters = 0;
  for (char32_t c : g.cells) letters += c < 0x2800;
  EXPECT_EQ(letters, 8 + 1 + 2);
}

TEST(OverlayMarks, CodePageGlyphsBlanksAndEdges) {
  GraphicsPage page;
  // Starts at the page's left edge: kept inside the grid, not cut.
  mark_text(page, 0, 0, std::string("\x03 \xB3", 3));
  // Would run past the right edge: moved in, whole.
  mark_text(page, 600, 100, "XYZWV");
  Bitmap dots(20, 12);
  dots.set(2, 0);  // a dot under the blank
  BrailleGrid g = platform::braille_cells(dots);
  platform::overlay_marks(g, page, 20, 12);
  EXPECT_EQ(g.at(0, 0), U'\u2665');  // cp437 3, the heart
  EXPECT_EQ(g.at(1, 0), U' ') << "a blank inside a text is a space, over the dot under it";
  EXPECT_EQ(g.at(2, 0), U'\u2502');  // cp437 0xB3, the box line
  EXPECT_EQ(row_text(g, 1, 5, 5), "XYZWV");
}

TEST(OverlayMarks, BlanksInsideATextAreSpacesThoseRoundItLeaveTheDots) {
  struct Case {
    const char* text;
    bool upright;
    const char* shown;  // the cells that no longer show dots, row by row
  };
  const Case cases[] = {
      {"Sales per year", false, "Sales per year"},
      {"  Two  blanks  ", false, "Two  blanks"},
      {"A B", true, "A B"},
      {" Up right ", true, "Up right"},
      {"   ", false, ""},
  };
  for (const Case& c : cases) {
    GraphicsPage page;
    if (c.upright)
      mark_upright(page, 320, 180, c.text);
    else
      mark_text(page, 100, 100, c.text);
    Bitmap dots(160, 96);
    for (int x = 0; x < 160; ++x)
      for (int y = 0; y < 96; ++y) dots.set(x, y);  // dots everywhere: a blank left alone shows them
    BrailleGrid g = platform::braille_cells(dots);
    platform::overlay_marks(g, page, 160, 96);
    std::string shown;
    for (int r = 0; r < g.rows; ++r)
      for (int col = 0; col < g.cols; ++col)
        if (g.at(col, r) != U'\u28FF') shown += static_cast<char>(g.at(col, r));
    EXPECT_EQ(shown, c.shown) << c.text;
    for (char32_t cell : g.cells) EXPECT_NE(cell, U'\u2800') << c.text << ": an empty braille cell in a text";
  }
}

TEST(BraillePage, GlyphPixelsGiveWayToTheirCharactersButLinesBesideThemStay) {
  GraphicsPage page;
  for (int y = 0; y < 200; ++y) page.set(128, y);  // an axis
  for (int y = 100; y < 108; ++y)                   // a solid glyph just left of it
    for (int x = 114; x < 122; ++x) page.set(x, y);
  page.mark_glyph(114, 100, 'A');
  BrailleGrid g = platform::braille_page(page, 128, 96);
  // Page column 128 is dot 25 across: the right dots of cell 12, all the way down.
  for (int r = 0; r < g.rows; ++r) EXPECT_EQ(g.at(12, r) & 0xB8, 0xB8u) << r;
  const int text_row = (104 * 96) / 800;
  EXPECT_EQ(g.at(11, text_row), U'A');
  for (int r = 0; r < g.rows; ++r) {
    EXPECT_EQ(g.at(12, r) & 0x47, 0u) << "glyph smear beside the axis at row " << r;
    if (r != text_row) {
      EXPECT_EQ(g.at(11, r), U'\u2800') << "glyph smear at row " << r;
    }
  }
}

}  // namespace
