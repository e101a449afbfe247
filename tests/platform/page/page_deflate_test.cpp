#include "platform/page/page_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

using platform::Bitmap;

std::vector<uint8_t> rgb_of(const Bitmap& b) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) rgb.insert(rgb.end(), 3, b.get(x, y) ? 0xFF : 0x00);
  return rgb;
}

// zlib itself checks the stream, the window and the Adler-32 sum.
void expect_inflates_to_rgb(const Bitmap& b) {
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
  // first literal), rows repeated, rows too long to copy from a row back.
  const int sizes[][2] = {{1, 1}, {2, 3}, {9, 4}, {86, 7}, {87, 5}, {640, 30}, {11000, 3}, {0, 0}};
  for (auto [w, h] : sizes) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
      if (y % 3 == 2) {  // a copy of the row above
        std::copy(b.row(y - 1), b.row(y - 1) + b.stride, b.row(y));
        continue;
      }
      int x = 0;
      bool lit = rng() % 2;
      while (x < w) {
        int run = 1 + static_cast<int>(rng() % (rng() % 4 == 0 ? 400 : 5));
        for (int k = 0; k < run && x < w; ++k, ++x)
          if (lit) b.set(x, y);
        lit = !lit;
      }
    }
    expect_inflates_to_rgb(b);
  }
}

TEST(DeflatePictureRgb, RepeatedRowsCostAlmostNothing) {
  // A scale-2 page is 3.7 MB of RGB; of a cross of lines not 1 % is sent.
  Bitmap b(1280, 960);
  for (int x = 0; x < 1280; ++x) b.set(x, 480);
  for (int y = 0; y < 960; ++y) b.set(640, y);
  expect_inflates_to_rgb(b);
  EXPECT_LT(platform::deflate_picture_rgb(b).size(), 1280u * 960 * 3 / 100);
  // Rows of many runs, each repeated: copied from the row above.
  Bitmap stripes(1280, 960);
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; x += 4) stripes.set(x, y);
  expect_inflates_to_rgb(stripes);
  EXPECT_LT(platform::deflate_picture_rgb(stripes).size(), 1280u * 960 * 3 / 50);
}

}  // namespace
