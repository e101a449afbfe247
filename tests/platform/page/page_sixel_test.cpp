#include "platform/page/page_sixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/terminal_pictures.h"

namespace {

using platform::GreyPicture;

// The colour a level should be painted in: its share of white, in percent.
int grey_of(int level, int top) {
  int percent = static_cast<int>(std::lround(level * 100.0 / top));
  return percent * 1000000 + percent * 1000 + percent;
}

void expect_shows(const GreyPicture& picture) {
  std::string out;
  platform::encode_sixel(picture, out);
  corvid_test::Painted p = corvid_test::decode_sixel(out);
  EXPECT_TRUE(p.background_kept);
  EXPECT_EQ(p.width, picture.width);
  EXPECT_EQ(p.height, picture.height);
  EXPECT_LE(p.extent_x, picture.width);
  EXPECT_LE(p.extent_y, picture.height);
  EXPECT_LE(p.registers, platform::SIXEL_GREYS);
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      if (p.at(x, y) != grey_of(picture.at(x, y), picture.top)) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << picture.width << "x" << picture.height << " top " << picture.top;
  // No graphics newline after the last band: it would move the cursor below
  // the picture and could scroll the screen.
  EXPECT_EQ(out.find("-\x1b\\"), std::string::npos);
}

TEST(Sixel, DecodesBackToThePictureWithEveryGreyPainted) {
  std::mt19937 rng(7);
  // Heights that do and do not fill the last band, widths off byte bounds;
  // two levels and the whole palette, in runs and alone.
  const int sizes[][2] = {{1, 1}, {8, 6}, {37, 17}, {64, 13}, {129, 7}};
  for (int top : {1, 15})
    for (auto [w, h] : sizes) {
      GreyPicture b(w, h, top);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          b.at(x, y) = static_cast<uint8_t>(rng() % 3 == 0 ? rng() % (top + 1) : (x / 5) % (top + 1));
      expect_shows(b);
      // Rows repeated in twos and threes, as a scaled page has them, across
      // the bands' edges.
      for (int y = 1; y < h; ++y)
        if (y % 5 != 0) std::copy(b.row(y - 1), b.row(y - 1) + w, &b.at(0, y));
      expect_shows(b);
    }
}

TEST(Sixel, BlankAndFullPicturesArePaintedEverywhere) {
  GreyPicture blank(640, 480, 15);
  expect_shows(blank);
  GreyPicture full(50, 11, 15);
  for (auto& level : full.levels) level = 15;
  expect_shows(full);
}

TEST(Sixel, ChartLikePageStaysSmall) {
  // Long runs are coded as repeats, a grey that does not reach the end of a
  // band stops where it does: a page of a frame, a few lines with grey
  // edges and a diagonal is a few kilobytes, not one character per column
  // of every band and grey.
  GreyPicture b(640, 480, 15);
  for (int x = 0; x < 640; ++x) b.at(x, 0) = b.at(x, 479) = b.at(x, 240) = 15, b.at(x, 241) = 6;
  for (int y = 0; y < 480; ++y) b.at(0, y) = b.at(639, y) = b.at(320, y) = 15, b.at(321, y) = 9;
  for (int t = 0; t < 480; ++t) b.at(t * 4 / 3, t) = 15, b.at(t * 4 / 3 + 1, t) = 4;
  expect_shows(b);
  std::string out;
  platform::encode_sixel(b, out);
  EXPECT_LT(out.size(), 20000u);
}

}  // namespace
