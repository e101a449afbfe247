#include "penplot/lettering/lettering_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "penplot/lettering/lettering_cells.h"
#include "penplot/lettering/symbol_sets.h"

namespace penplot {
namespace {

// A box character's strokes as segments in the cell, with x from the middle
// and y from the middle in offsets of a double line: a line from an edge
// gives the edge as 9 (left/bottom -9).
struct Segment {
  double x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
};

std::vector<Segment> segments_of(const GlyphShape& g) {
  std::vector<Segment> out;
  auto unit = [](double v, double middle, double low, double high) {
    if (std::abs(v - low) < 1e-9) return -9.0;
    if (std::abs(v - high) < 1e-9) return 9.0;
    return (v - middle) / DOUBLE_LINE_OFFSET;
  };
  for (const std::vector<Point>& s : g.strokes) {
    EXPECT_EQ(s.size(), 2u);
    Segment seg{unit(s[0].x, CELL_WIDTH / 2, 0, CELL_WIDTH), unit(s[0].y, CELL_MIDDLE_Y, CELL_BOTTOM, CELL_TOP),
                unit(s[1].x, CELL_WIDTH / 2, 0, CELL_WIDTH), unit(s[1].y, CELL_MIDDLE_Y, CELL_BOTTOM, CELL_TOP)};
    out.push_back(seg);
  }
  std::sort(out.begin(), out.end(), [](const Segment& a, const Segment& b) {
    return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
  });
  return out;
}

// Double lines meet as on the PC's screen: the outer line of a corner turns
// at the far line, the inner at the near one; a single line crossing a
// double pair runs through it, and one ending at a pair stops at its near
// line when the pair runs on, at its far line when the pair turns.
TEST(LetteringGlyphs, BoxDrawingLinesMeetAsThePcDrawsThem) {
  struct Case {
    unsigned char code;
    const char* what;
    std::vector<Segment> want;
  };
  const Case cases[] = {
      {0xc4, "\u2500", {{-9, 0, 0, 0}, {9, 0, 0, 0}}},
      {0xc9, "\u2554", {{-1, -9, -1, 1}, {1, -9, 1, -1}, {9, -1, 1, -1}, {9, 1, -1, 1}}},
      {0xce, "\u256c",
       {{-9, -1, -1, -1}, {-9, 1, -1, 1}, {-1, -9, -1, -1}, {-1, 9, -1, 1}, {1, -9, 1, -1}, {1, 9, 1, 1},
        {9, -1, 1, -1}, {9, 1, 1, 1}}},
      {0xcb, "\u2566", {{-9, -1, -1, -1}, {-9, 1, 1, 1}, {-1, -9, -1, -1}, {1, -9, 1, -1}, {9, -1, 1, -1}, {9, 1, -1, 1}}},
      {0xd8, "\u256a", {{-9, -1, 0, -1}, {-9, 1, 0, 1}, {0, -9, 0, 0}, {0, 9, 0, 0}, {9, -1, 0, -1}, {9, 1, 0, 1}}},
      {0xd1, "\u2564", {{-9, -1, 0, -1}, {-9, 1, 0, 1}, {0, -9, 0, -1}, {9, -1, 0, -1}, {9, 1, 0, 1}}},
      {0xb8, "\u2555", {{-9, -1, 0, -1}, {-9, 1, 0, 1}, {0, -9, 0, 1}}},
      {0xb7, "\u2556", {{-9, 0, 1, 0}, {-1, -9, -1, 0}, {1, -9, 1, 0}}},
      {0xc7, "\u255f", {{-1, -9, -1, 0}, {-1, 9, -1, 0}, {1, -9, 1, 0}, {1, 9, 1, 0}, {9, 0, 1, 0}}},
      {0xd7, "\u256b", {{-9, 0, 0, 0}, {-1, -9, -1, 0}, {-1, 9, -1, 0}, {1, -9, 1, 0}, {1, 9, 1, 0}, {9, 0, 0, 0}}},
  };
  auto font = LetteringFont::load(DEFAULT_FONT);
  ASSERT_TRUE(font);
  for (const Case& c : cases) {
    const GlyphShape* g = font->shape(c.code);
    ASSERT_NE(g, nullptr) << c.what;
    EXPECT_TRUE(g->fills_cell) << c.what;
    std::vector<Segment> want = c.want;
    std::sort(want.begin(), want.end(), [](const Segment& a, const Segment& b) {
      return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
    });
    EXPECT_EQ(segments_of(*g), want) << c.what;
  }
}

// An accent stands above its letter and over its middle, a cedilla below;
// the accented i has lost its dot; the letter itself is the font's own.
TEST(LetteringGlyphs, AccentsStandOverTheFontsOwnLetter) {
  struct Case {
    unsigned char code;
    char base;
    bool below;
    bool dots;  // a diaeresis: two of the font's full stops
  };
  const Case cases[] = {
      {0x82, 'e', false, false}, {0x85, 'a', false, false}, {0x83, 'a', false, false}, {0x84, 'a', false, true},
      {0x86, 'a', false, false}, {0xa4, 'n', false, false}, {0x87, 'c', true, false},  {0x80, 'C', true, false},
      {0x8e, 'A', false, true},  {0x90, 'E', false, false}, {0x8b, 'i', false, true},  {0xa1, 'i', false, false},
      {0x98, 'y', false, true},
  };
  for (const char* name : {"futural", "rowmant", "gothiceng"}) {
    auto font = LetteringFont::load(name);
    ASSERT_TRUE(font) << name;
    for (const Case& c : cases) {
      const std::string what = std::string(name) + " " + std::to_string(c.code);
      const GlyphShape* letter = font->shape(static_cast<unsigned char>(c.base));
      const GlyphShape* accented = font->shape(c.code);
      ASSERT_TRUE(letter && accented) << what;
      // The letter's strokes come first, all but an i's dot, above its stem.
      std::vector<std::vector<Point>> own;
      for (const std::vector<Point>& stroke : letter->strokes)
        if (c.base != 'i' || std::any_of(stroke.begin(), stroke.end(), [](Point p) { return p.y < FONT_X_HEIGHT; }))
          own.push_back(stroke);
      const std::size_t marks = c.dots ? 2 * font->shape('.')->strokes.size() : 1;
      ASSERT_EQ(accented->strokes.size(), own.size() + marks) << what;
      Bounds base, mark;
      for (std::size_t k = 0; k < own.size(); ++k) {
        EXPECT_EQ(accented->strokes[k].size(), own[k].size()) << what;
        for (Point p : own[k]) base.add(p);
      }
      for (std::size_t k = own.size(); k < accented->strokes.size(); ++k)
        for (Point p : accented->strokes[k]) mark.add(p);
      if (c.below)
        EXPECT_LT(mark.bottom, base.bottom) << what;
      else
        EXPECT_GT(mark.bottom, base.top) << what;
      EXPECT_NEAR((mark.left + mark.right) / 2, (base.left + base.right) / 2, 1.5) << what;
    }
  }
}

}  // namespace
}  // namespace penplot
