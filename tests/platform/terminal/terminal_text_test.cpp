#include "platform/terminal/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::CellLook;

// The PC's colour bits (blue 1, green 2, red 4) become curses' ANSI numbers
// (red 1, green 2, blue 4); bright colours need 16 colours, else bold.
TEST(LookOfAttr, MapsPcAttributesForEachColourDepth) {
  struct Row {
    uint8_t attr;
    int colors;
    CellLook expected;
  };
  const Row rows[] = {
      // The program's three attributes.
      {0x07, 256, {7, 0, false, false}},
      {0x0F, 256, {15, 0, false, false}},
      {0x70, 256, {0, 7, false, false}},
      {0x07, 8, {7, 0, false, false}},
      {0x0F, 8, {7, 0, true, false}},
      {0x70, 8, {0, 7, false, false}},
      {0x07, 0, {7, 0, false, false}},
      {0x0F, 0, {7, 0, true, false}},
      {0x70, 0, {7, 0, false, true}},
      // Blue, red, cyan, brown and their bright forms: the bit order swaps.
      {0x01, 16, {4, 0, false, false}},
      {0x04, 16, {1, 0, false, false}},
      {0x13, 16, {6, 4, false, false}},
      {0x46, 256, {3, 1, false, false}},
      {0x09, 16, {12, 0, false, false}},
      {0x0C, 8, {1, 0, true, false}},
      // The blink bit does not change the background.
      {0xF0, 256, {0, 7, false, false}},
  };
  for (const Row& r : rows) {
    CellLook got = platform::look_of_attr(r.attr, r.colors);
    EXPECT_EQ(got, r.expected) << "attr 0x" << std::hex << int(r.attr) << std::dec << " colours "
                               << r.colors << ": got fg " << got.fg << " bg " << got.bg << " bold "
                               << got.bold << " reverse " << got.reverse;
  }
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += (all.empty() ? "" : " ") + l;
  return all;
}

TEST(TooSmallLines, FitTheTerminalAndKeepTheSizesWhole) {
  const std::string full =
      "corvid needs a terminal of at least 80 x 25; this one is 60 x 20. "
      "Enlarge it or press Ctrl-C to quit.";
  struct Row {
    int rows, cols;
    size_t lines;
  };
  const Row sizes[] = {{20, 60, 2}, {24, 200, 1}, {10, 30, 4}, {5, 12, 10}};
  for (const Row& s : sizes) {
    std::vector<std::string> lines = platform::too_small_lines("corvid", s.rows, s.cols);
    EXPECT_EQ(lines.size(), s.lines) << s.cols;
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), static_cast<size_t>(s.cols)) << l;
      EXPECT_FALSE(l.empty());
      EXPECT_NE(l.front(), ' ') << l;
    }
    std::string text = joined(lines);
    if (s.cols == 60) {
      EXPECT_EQ(text, full);
    }
    // "80 x 25" and "W x H" stand whole on one line each.
    std::string by_line;
    for (const std::string& l : lines) by_line += l + "\n";
    EXPECT_NE(by_line.find("80 x 25;"), std::string::npos) << by_line;
    std::string size = std::to_string(s.cols) + " x " + std::to_string(s.rows) + ".";
    EXPECT_NE(by_line.find(size), std::string::npos) << by_line;
  }
  // A terminal narrower than a word still gets every character.
  std::vector<std::string> narrow = platform::too_small_lines("install", 25, 3);
  std::string chars;
  for (const std::string& l : narrow) {
    EXPECT_LE(l.size(), 3u);
    for (char c : l)
      if (c != ' ') chars += c;
  }
  EXPECT_EQ(chars, "installneedsaterminalofatleast80x25;thisoneis3x25.EnlargeitorpressCtrl-Ctoquit.");
}

}  // namespace

namespace {

// Without UTF-8 the frame, the rules and the blocks become the terminal's
// line-drawing letters, double lines as single ones; ASCII stays itself.
TEST(NarrowGlyph, CodePage437WithoutUtf8) {
  const struct {
    uint8_t code;
    char ch;
    bool line_drawing;
  } cases[] = {
      {'A', 'A', false}, {' ', ' ', false}, {'~', '~', false}, {0, ' ', false}, {255, ' ', false},
      {0xC9, 'l', true}, {0xBB, 'k', true}, {0xC8, 'm', true}, {0xBC, 'j', true},  // the double frame
      {0xCD, 'q', true}, {0xBA, 'x', true}, {0xC4, 'q', true}, {0xB3, 'x', true},
      {0xC5, 'n', true}, {0xCC, 't', true}, {0xB9, 'u', true}, {0xCB, 'w', true}, {0xCA, 'v', true},
      {0xDB, '0', true}, {0xB1, 'a', true}, {0xF8, 'f', true}, {0x1A, '+', true},
      {0x82, '?', false}, {0x01, '?', false}, {127, '?', false},
  };
  for (const auto& c : cases) {
    platform::NarrowGlyph g = platform::narrow_glyph_of(c.code);
    EXPECT_EQ(g.ch, c.ch) << int(c.code);
    EXPECT_EQ(g.line_drawing, c.line_drawing) << int(c.code);
  }
}

}  // namespace

namespace {

// The page printed after curses has gone: the frame in ASCII.
TEST(NarrowGlyph, LineDrawingOutsideCursesInAscii) {
  std::string frame;
  for (uint8_t code : {0xC9, 0xCD, 0xBB, 0xBA, 0xC5, 0xDB, 0xB1})
    frame += platform::ascii_of_line_drawing(platform::narrow_glyph_of(code).ch);
  EXPECT_EQ(frame, "+-+|+##");
}

}  // namespace
