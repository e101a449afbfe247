#include "platform/page/page_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(FitPixels, LargestFourByThreeUnlessAWholeMultipleFillsNinetyPercent) {
  struct Case {
    int width, height;
    PictureSize expected;
  };
  const Case cases[] = {
      {640, 480, {640, 480}},     // exactly scale 1
      {800, 480, {640, 480}},     // 80 x 24 rows of 10 x 20 cells
      {700, 500, {640, 480}},     // scale 1 fills 96% of 666 x 499
      {711, 600, {640, 480}},     // 640 is just 90% of 711
      {712, 600, {712, 534}},     // and just short of 90% of 712
      {720, 540, {720, 540}},     // 89%: fills the area
      {900, 675, {900, 675}},
      {1204, 824, {1098, 823}},   // the height decides
      {1279, 959, {1278, 958}},   // just short of scale 2
      {1422, 1066, {1280, 960}},  // scale 2 fills 90% of 1421 x 1065
      {2000, 1180, {1573, 1179}}, // 200 x 59 rows of 10 x 20: scale 2 would fill 81%
      {4000, 1000, {1280, 960}},  // the height decides; scale 2 fills 96%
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
  for (int w = 1; w < 2700; w += 37)
    for (int h = 1; h < 2100; h += 29) {
      PictureSize p = platform::fit_pixels(w, h);
      ASSERT_LE(p.width, w);
      ASSERT_LE(p.height, h);
      // 4:3 within the one pixel that rounding down can cost.
      ASSERT_NEAR(p.width * 3.0, p.height * 4.0, 4.0) << w << "x" << h;
      // The largest picture, or a whole multiple nearly as wide.
      const int largest = std::min(w, h * 4 / 3);
      if (p.width != std::max(largest, 1)) {
        ASSERT_EQ(p.width % 640, 0) << w << "x" << h;
        ASSERT_GE(p.width * 10, largest * 9) << w << "x" << h;
      }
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
