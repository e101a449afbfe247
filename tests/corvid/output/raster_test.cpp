#include "corvid/output/raster.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "corvid/output/font8x8.h"
#include "corvid/output/screen_pen.h"
#include "tests/support/page_png.h"

namespace {

using corvid::PEN_DRAW;
using corvid::PEN_MOVE;
using corvid::raster_page;
using corvid::raster_pen;
using corvid::TextOrientation;
using Pixels = std::vector<std::pair<int, int>>;

// Every lit pixel, row by row.
Pixels lit_pixels() {
  Pixels lit;
  for (int y = 0; y < platform::GraphicsPage::HEIGHT; ++y)
    for (int x = 0; x < platform::GraphicsPage::WIDTH; ++x)
      if (raster_page().get(x, y)) lit.emplace_back(x, y);
  return lit;
}

Pixels sorted(Pixels p) {
  std::sort(p.begin(), p.end(), [](auto a, auto b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  return p;
}

class Raster : public ::testing::Test {
 protected:
  void SetUp() override {
    raster_page().clear();
    raster_pen(0, 0, PEN_MOVE);
  }
  void TearDown() override {
    if (HasFailure()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string path = corvid_test::save_page_for_failure(
          raster_page(), std::string("raster_") + info->name());
      std::printf("page of the failed case: %s\n", path.c_str());
    }
  }
  void line(int x0, int y0, int x1, int y1) {
    raster_pen(static_cast<int16_t>(x0), static_cast<int16_t>(y0), PEN_MOVE);
    raster_pen(static_cast<int16_t>(x1), static_cast<int16_t>(y1), PEN_DRAW);
  }
};

TEST_F(Raster, ShortLinesLightExactlyTheWalkedPixels) {
  const struct {
    int x0, y0, x1, y1;
    Pixels pixels;
  } cases[] = {
      // x major: the error term starts at major / 2 and steps y when it reaches major.
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      // The same line walked the other way meets its minor step elsewhere.
      {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},
      // y major, and steps up and to the left.
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {10, 10, 9, 7, {{9, 7}, {9, 8}, {10, 9}, {10, 10}}},
      // A zero-length line is the single pixel at the current point.
      {7, 9, 7, 9, {{7, 9}}},
  };
  for (const auto& c : cases) {
    raster_page().clear();
    line(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(lit_pixels(), sorted(c.pixels))
        << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")";
  }
}

TEST_F(Raster, LongLinesSetOnePixelPerStepOfTheMajorAxis) {
  line(0, 0, 639, 199);
  Pixels lit = lit_pixels();
  ASSERT_EQ(lit.size(), 640u);
  std::set<int> columns;
  for (auto [x, y] : lit) columns.insert(x);
  EXPECT_EQ(columns.size(), 640u);
  EXPECT_TRUE(raster_page().get(0, 0));
  EXPECT_TRUE(raster_page().get(639, 199));

  raster_page().clear();
  line(0, 0, 3, 10);
  lit = lit_pixels();
  ASSERT_EQ(lit.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(lit[i].second, i);
  EXPECT_EQ(lit.front(), std::make_pair(0, 0));
  EXPECT_EQ(lit.back(), std::make_pair(3, 10));

  // |dx| = |dy|: every step moves both ways, |dy| + 1 pixels on the diagonal.
  for (auto [x1, y1] : Pixels{{110, 150}, {10, 150}, {110, 50}, {10, 50}}) {
    raster_page().clear();
    line(60, 100, x1, y1);
    lit = lit_pixels();
    EXPECT_EQ(lit.size(), 51u) << x1 << "," << y1;
    for (auto [x, y] : lit) EXPECT_EQ(std::abs(x - 60), std::abs(y - 100)) << x1 << "," << y1;
  }
}

TEST_F(Raster, ThePenKeepsItsCurrentPointBetweenCalls) {
  raster_pen(10, 10, PEN_MOVE);
  EXPECT_TRUE(lit_pixels().empty()) << "a move draws nothing";
  raster_pen(14, 10, PEN_DRAW);
  raster_pen(14, 12, PEN_DRAW);  // continues from (14, 10)
  raster_pen(30, 30, 5);         // an unknown code neither draws nor moves
  raster_pen(12, 12, PEN_DRAW);
  EXPECT_EQ(lit_pixels(), sorted({{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {14, 11},
                                  {14, 12}, {13, 12}, {12, 12}}));
  EXPECT_EQ(corvid::raster_current_column(), 12);
  EXPECT_EQ(corvid::raster_current_row(), 12);
}

// In a fresh process, so no other test has moved the pen yet.
TEST(RasterStart, TheFirstDrawOfTheProgramStartsAtTheTopLeftPixel) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        raster_pen(3, 0, PEN_DRAW);
        bool ok = raster_page().lit_count() == 4;
        for (int x = 0; x <= 3; ++x) ok = ok && raster_page().get(x, 0);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Raster, PixelsOffThePageAreDroppedOneByOne) {
  // The part of each line on the page is what an unbounded page would show.
  line(-10, 5, 20, 5);
  EXPECT_EQ(lit_pixels().size(), 21u);
  EXPECT_TRUE(raster_page().get(0, 5));
  EXPECT_TRUE(raster_page().get(20, 5));

  raster_page().clear();
  line(-32768, -32768, 32767, 32767);
  Pixels lit = lit_pixels();
  EXPECT_EQ(lit.size(), 200u);
  for (auto [x, y] : lit) EXPECT_EQ(x, y);

  raster_page().clear();
  line(32767, 100, -32768, 100);
  EXPECT_EQ(lit_pixels().size(), 640u);

  raster_page().clear();
  line(700, 0, 800, 199);
  line(-1, -1, -1, 300);
  line(0, 200, 639, 32767);
  EXPECT_TRUE(lit_pixels().empty());

  // A glyph across the right and top edges keeps only its part on the page.
  raster_page().clear();
  corvid::raster_char(636, 3, 'H');  // rows -3 to 4; 'H' is 0xCC in rows 0 to 2
  for (auto [x, y] : lit_pixels()) {
    EXPECT_GE(x, 636);
    EXPECT_LE(y, 4);
  }
  EXPECT_TRUE(raster_page().get(637, 0));  // glyph row 3 = 0xFC, column 1
  corvid::raster_char(-32768, 32767, 'A');
  corvid::raster_char(32767, -32768, 'A');
}

TEST(RasterFont, CodesBelow128HaveTheRomShapes) {
  const struct {
    uint8_t code;
    uint8_t rows[8];
  } glyphs[] = {
      {'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
      {'0', {0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}},
      {'a', {0x00, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00}},
      {'g', {0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0xF8}},
      {'!', {0x30, 0x78, 0x78, 0x30, 0x30, 0x00, 0x30, 0x00}},
      {1, {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}},
      {127, {0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0x00}},
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& g : glyphs)
    for (int r = 0; r < 8; ++r)
      EXPECT_EQ(corvid::font8x8[g.code][r], g.rows[r]) << "code " << int(g.code) << " row " << r;
  // The upper half has the code page's glyphs: a full block and a box corner.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(corvid::font8x8[219][r], 0xFF);
  EXPECT_NE(corvid::font8x8[0xC9][7], 0);
}

TEST_F(Raster, AGlyphHangsFromSixRowsAboveItsAnchorAndIsOredIn) {
  raster_page().set(100, 44);  // under a clear bit of 'A': stays lit
  corvid::raster_char(100, 50, 'A');
  Pixels expected{{100, 44}};
  const uint8_t* rows = corvid::font8x8[static_cast<uint8_t>('A')];
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (rows[r] & (0x80 >> c)) expected.emplace_back(100 + c, 44 + r);
  EXPECT_EQ(lit_pixels(), sorted(expected));
  ASSERT_EQ(raster_page().mark_count, 1);
  EXPECT_EQ(raster_page().marks[0].x, 100);
  EXPECT_EQ(raster_page().marks[0].y, 44);
  EXPECT_EQ(raster_page().marks[0].ch, 'A');

  corvid::raster_char(200, 100, 0);
  EXPECT_EQ(raster_page().mark_count, 1) << "code 0 is not a character";
  corvid::raster_char(200, 100, ' ');
  EXPECT_EQ(lit_pixels().size(), expected.size());
  ASSERT_EQ(raster_page().mark_count, 2) << "a blank keeps the words of a text apart";
  EXPECT_EQ(raster_page().marks[1].ch, ' ');
  corvid::raster_char(-8, 100, 'A');  // wholly off the page
  corvid::raster_char(100, 206, 'A');
  EXPECT_EQ(raster_page().mark_count, 2);
}

struct Mark {
  int x, y;
  char ch;
  bool operator==(const Mark&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Mark& m) {
    return os << "'" << m.ch << "'@" << m.x << "," << m.y;
  }
};

std::vector<Mark> marks() {
  std::vector<Mark> m;
  for (int i = 0; i < raster_page().mark_count; ++i)
    m.push_back({raster_page().marks[i].x, raster_page().marks[i].y,
                 static_cast<char>(raster_page().marks[i].ch)});
  return m;
}

TEST_F(Raster, TextPlacesEachCharacterFromTheUnroundedAnchor) {
  const struct {
    double column, row, advance;
    TextOrientation orientation;
    const char* text;
    std::vector<Mark> marks;  // left column, top row (anchor row - 6), character
  } cases[] = {
      // The advance accumulates unrounded: 10.4, 18.7, 27.0.
      {10.4, 20.6, 8.3, TextOrientation::Horizontal, "ABC",
       {{10, 15, 'A'}, {19, 15, 'B'}, {27, 15, 'C'}}},
      // Rounding truncates toward zero: -3.7 + 0.5 gives column -3.
      {-3.7, 9.0, 8.0, TextOrientation::Horizontal, "AB", {{-3, 3, 'A'}, {4, 3, 'B'}}},
      // Vertical: left of the anchor, the last character on the anchor row.
      {100.0, 150.0, 8.0, TextOrientation::Vertical, "ABC",
       {{92, 144, 'C'}, {92, 136, 'B'}, {92, 128, 'A'}}},
      {100.6, 150.4, 9.5, TextOrientation::Vertical, "AB", {{93, 144, 'B'}, {93, 135, 'A'}}},
  };
  for (const auto& c : cases) {
    raster_page().clear();
    corvid::raster_text(c.column, c.row, c.orientation, c.advance, c.text);
    EXPECT_EQ(marks(), c.marks) << c.text << " at " << c.column << "," << c.row;
  }
  // 'A' at column -3: its row-0 bits at glyph columns 2 and 3 fall on -1 and 0.
  raster_page().clear();
  corvid::raster_text(-3.7, 9.0, TextOrientation::Horizontal, 8.0, "A");
  EXPECT_TRUE(raster_page().get(0, 3));
}

TEST_F(Raster, VerticalTextCoversTheRowsAboveItsAnchor) {
  for (int n : {1, 3, 6}) {
    raster_page().clear();
    std::string text(static_cast<size_t>(n), '\xDB');  // full blocks: every glyph pixel lit
    const int r = 180;
    corvid::raster_text(300.0, r, TextOrientation::Vertical, 8.0, text.c_str());
    Pixels lit = lit_pixels();
    ASSERT_EQ(lit.size(), static_cast<size_t>(64 * n));
    EXPECT_EQ(lit.front().second, r - 6 - 8 * (n - 1)) << n;
    EXPECT_EQ(lit.back().second, r + 1) << n;
    EXPECT_EQ(lit.front().first, 292);
    EXPECT_EQ(lit.back().first, 299);
  }
}

TEST_F(Raster, TextOverALineLeavesTheLineVisible) {
  line(0, 50, 200, 50);
  corvid::raster_text(3.0, 50.0, TextOrientation::Horizontal, 8.0, "A-A-A  W");
  for (int x = 0; x <= 200; ++x) EXPECT_TRUE(raster_page().get(x, 50)) << x;
  EXPECT_GT(lit_pixels().size(), 201u);
}

}  // namespace
