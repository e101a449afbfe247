#include "platform/page/page_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::Bitmap;
using platform::PictureSize;

// A bitmap from rows of '#' (lit) and '.' (dark), and back.
Bitmap bitmap_of(const std::vector<std::string>& rows) {
  Bitmap b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (rows[y][x] == '#') b.set(x, y);
  return b;
}

std::vector<std::string> rows_of(const Bitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.height; ++y) {
    std::string r;
    for (int x = 0; x < b.width; ++x) r += b.get(x, y) ? '#' : '.';
    rows.push_back(r);
  }
  return rows;
}

TEST(FitPixels, WholeMultiplesWhenScaleOneFitsElseLargestFourByThree) {
  struct Case {
    int width, height;
    PictureSize expected;
  };
  const Case cases[] = {
      {640, 480, {640, 480}},     // exactly scale 1
      {800, 480, {640, 480}},     // 80 x 24 rows of 10 x 20 cells
      {1279, 959, {640, 480}},    // just short of scale 2: no fractional enlarging
      {2000, 1180, {1280, 960}},  // 200 x 59 rows of 10 x 20
      {4000, 1000, {1280, 960}},  // the height decides
      {639, 480, {639, 479}},     // just too narrow: reduced, still 4:3
      {800, 300, {400, 300}},
      {300, 800, {300, 225}},
      {1, 1, {1, 1}},
      {0, 480, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::fit_pixels(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

TEST(FitPixels, NeverLeavesTheAreaAndKeepsTheShape) {
  for (int w = 1; w < 1400; w += 37)
    for (int h = 1; h < 1100; h += 29) {
      PictureSize p = platform::fit_pixels(w, h);
      ASSERT_LE(p.width, w);
      ASSERT_LE(p.height, h);
      // 4:3 within the one pixel that rounding down can cost.
      ASSERT_NEAR(p.width * 3.0, p.height * 4.0, 4.0) << w << "x" << h;
    }
}

TEST(FitDots, KeepsTheShapeOnScreenForTheDotAspect) {
  // 80 x 24 cells of braille with cells twice as high as wide: square dots.
  EXPECT_EQ(platform::fit_dots(160, 96, 1.0), (PictureSize{128, 96}));
  // Cells 8 x 20: a dot is 4 wide and 5 high.
  EXPECT_EQ(platform::fit_dots(160, 96, 1.25), (PictureSize{160, 96}));
  // A wide terminal: the height decides, the picture is not stretched.
  EXPECT_EQ(platform::fit_dots(400, 96, 1.0), (PictureSize{128, 96}));
  for (int w = 2; w < 500; w += 13)
    for (int h = 4; h < 300; h += 11)
      for (double a : {0.8, 1.0, 1.2, 1.5}) {
        PictureSize p = platform::fit_dots(w, h, a);
        ASSERT_LE(p.width, w);
        ASSERT_LE(p.height, h);
        ASSERT_NEAR(p.height * a, p.width * 0.75, a + 0.01) << w << "x" << h << " " << a;
      }
}

TEST(ScaleBitmap, EnlargingRepeatsEveryPixel) {
  Bitmap src = bitmap_of({"#..#",
                          ".##."});
  EXPECT_EQ(rows_of(platform::scale_bitmap(src, 8, 4)),
            (std::vector<std::string>{"##....##",
                                      "##....##",
                                      "..####..",
                                      "..####.."}));
  // 2 rows to 5: each source row is repeated two or three times, none lost.
  EXPECT_EQ(rows_of(platform::scale_bitmap(src, 4, 5)),
            (std::vector<std::string>{"#..#", "#..#", "#..#", ".##.", ".##."}));
}

TEST(ScaleBitmap, ReducingLightsADotWhenAnyPixelUnderItIsLit) {
  Bitmap src = bitmap_of({"#.........",
                          "..........",
                          ".....#....",
                          ".........."});
  EXPECT_EQ(rows_of(platform::scale_bitmap(src, 5, 2)),
            (std::vector<std::string>{"#....",
                                      "..#.."}));
  EXPECT_EQ(rows_of(platform::scale_bitmap(src, 2, 1)), (std::vector<std::string>{"##"}));
}

TEST(ScaleBitmap, OnePixelLinesSurviveAnyReduction) {
  // Each single lit source pixel lights exactly one target pixel, in the
  // part of the target that corresponds to its position.
  for (int target : {1, 2, 3, 7, 64, 99, 128, 333, 639}) {
    for (int x = 0; x < 640; x += 7) {
      Bitmap src(640, 1);
      src.set(x, 0);
      Bitmap out = platform::scale_bitmap(src, target, 1);
      int lit = 0, at = -1;
      for (int t = 0; t < target; ++t)
        if (out.get(t, 0)) ++lit, at = t;
      ASSERT_EQ(lit, 1) << "source " << x << " to " << target;
      ASSERT_LT(std::abs(at - x * target / 640.0), 1.0) << "source " << x << " to " << target;
    }
  }
  // A vertical line one pixel wide on the page, and a horizontal one, at the
  // reduction braille makes of an 80 x 25 terminal.
  platform::GraphicsPage page;
  for (int y = 0; y < 200; ++y) page.set(333, y);
  for (int x = 0; x < 640; ++x) page.set(x, 101);
  Bitmap out = platform::scale_bitmap(platform::bitmap_of_page(page), 128, 96);
  int column = 333 * 128 / 640, row = 101 * 96 / 200;
  for (int y = 0; y < 96; ++y) EXPECT_TRUE(out.get(column, y)) << y;
  for (int x = 0; x < 128; ++x) EXPECT_TRUE(out.get(x, row)) << x;
  EXPECT_EQ(out.get(column + 1, 0) || out.get(column - 1, 0), false);
}

TEST(BitmapOfPage, KeepsThePageBitsInOrder) {
  platform::GraphicsPage page;
  page.set(0, 0);
  page.set(639, 199);
  page.set(9, 3);
  Bitmap b = platform::bitmap_of_page(page);
  ASSERT_EQ(b.width, 640);
  ASSERT_EQ(b.height, 200);
  int lit = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x) lit += b.get(x, y);
  EXPECT_EQ(lit, 3);
  EXPECT_TRUE(b.get(0, 0) && b.get(639, 199) && b.get(9, 3));
}

}  // namespace
