// The braille picture in ASCII, for terminals without UTF-8.
#include "platform/page/page_ascii.h"

#include <gtest/gtest.h>

namespace {

// Dots by their braille numbers: 1-3 and 7 down the left, 4-6 and 8 down
// the right.
char32_t braille(std::initializer_list<int> dots) {
  const unsigned bit[] = {0, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
  unsigned cell = 0;
  for (int d : dots) cell |= bit[d];
  return 0x2800 + cell;
}

TEST(PageAscii, EachCellByItsShape) {
  const struct {
    char32_t cell;
    char ascii;
  } cases[] = {
      {braille({}), ' '},
      {braille({1, 4}), '\''},            // the top row
      {braille({2, 5}), '-'},             // a middle row
      {braille({3}), '-'},
      {braille({7, 8}), '_'},             // the bottom row
      {braille({1, 2, 3, 7}), '|'},       // the left column
      {braille({5, 6}), '|'},             // part of the right one
      {braille({1, 2, 6, 8}), '\\'},      // left high, right low
      {braille({3, 7, 4}), '/'},          // left low, right high
      {braille({2, 5, 3, 6}), '+'},       // two rows, both columns
      {braille({1, 2, 3, 4, 5, 6, 7, 8}), '#'},
      {U'A', 'A'},                        // a chart's text
      {U'\u00E9', '?'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::ascii_of_cell(c.cell), c.ascii) << std::hex << static_cast<unsigned>(c.cell);
}

TEST(PageAscii, ARowOfTheGrid) {
  platform::BrailleGrid grid;
  grid.cols = 3;
  grid.rows = 2;
  grid.cells = {braille({2, 5}), U'x', braille({}), braille({1, 2, 3, 7}), braille({1, 8}), U'\u2554'};
  EXPECT_EQ(platform::ascii_row(grid, 0), "-x ");
  EXPECT_EQ(platform::ascii_row(grid, 1), "|\\?");
}

}  // namespace
