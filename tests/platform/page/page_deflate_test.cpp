#include "platform/page/page_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using platform::GreyPicture;

std::vector<uint8_t> rgb_of(const GreyPicture& b) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      rgb.insert(rgb.end(), 3, static_cast<uint8_t>(std::lround(b.at(x, y) * 255.0 / b.top)));
  return rgb;
}

// zlib itself checks the stream, the window and the Adler-32 sum.
void expect_inflates_to_rgb(const GreyPicture& b) {
  std::vector<uint8_t> packed = platform::deflate_picture_rgb(b);
  std::vector<uint8_t> want = rgb_of(b);
  std::vector<uint8_t> got(want.size() + 16);
  uLongf size = got.size();
  ASSERT_EQ(uncompress(got.data(), &size, packed.data(), packed.size()), Z_OK) << b.width << "x" << b.height;
  got.resize(size);
  EXPECT_TRUE(got == want) << b.width << "x" << b.height;
}

TEST(DeflatePictureRgb, InflatesToThePixels) {
  std::mt19937 rng(11);
  // Runs of every length (1 and 2 pixels leave 2 and 5 bytes after the
  // first literal), rows repeated, rows too long to copy from a row back;
  // two levels, the sixteen of a small palette, and every byte.
  const int sizes[][2] = {{1, 1}, {2, 3}, {9, 4}, {86, 7}, {87, 5}, {640, 30}, {11000, 3}, {0, 0}};
  for (int top : {1, 15, 255})
    for (auto [w, h] : sizes) {
      GreyPicture b(w, h, top);
      for (int y = 0; y < h; ++y) {
        if (y % 3 == 2) {  // a copy of the row above
          std::memcpy(&b.at(0, y), b.row(y - 1), size_t(w));
          continue;
        }
        int x = 0;
        while (x < w) {
          int run = 1 + static_cast<int>(rng() % (rng() % 4 == 0 ? 400 : 5));
          uint8_t level = static_cast<uint8_t>(rng() % (top + 1));
          for (int k = 0; k < run && x < w; ++k, ++x) b.at(x, y) = level;
        }
      }
      expect_inflates_to_rgb(b);
    }
}

TEST(DeflatePictureRgb, RepeatedRowsCostAlmostNothing) {
  // A scale-2 page is 3.7 MB of RGB; of a cross of lines, grey at their
  // edges, not 1 % is sent.
  GreyPicture b(1280, 960, 255);
  for (int x = 0; x < 1280; ++x) b.at(x, 479) = 90, b.at(x, 480) = 255, b.at(x, 481) = 160;
  for (int y = 0; y < 960; ++y) b.at(639, y) = 40, b.at(640, y) = 255;
  expect_inflates_to_rgb(b);
  EXPECT_LT(platform::deflate_picture_rgb(b).size(), 1280u * 960 * 3 / 100);
  // Rows of many runs, each repeated: copied from the row above.
  GreyPicture stripes(1280, 960, 15);
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; x += 4) stripes.at(x, y) = 15, stripes.at(x + 1, y) = 7;
  expect_inflates_to_rgb(stripes);
  EXPECT_LT(platform::deflate_picture_rgb(stripes).size(), 1280u * 960 * 3 / 50);
}

}  // namespace
