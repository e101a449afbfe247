#include "platform/page/page_sixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::GreyPicture;

// What a sixel terminal would paint: the colour of every pixel (as its RGB
// percentages), or -1 where nothing was painted.
struct Painted {
  int width = 0, height = 0;  // from the raster attributes
  int extent_x = 0, extent_y = 0;  // how far painting reached
  int stride = 0;
  std::vector<int> pixels;  // r*1000000 + g*1000 + b, row by row, with room past the edges
  int at(int x, int y) const { return pixels[size_t(y) * stride + x]; }
  bool background_kept = false;  // P2 = 1
  int registers = 0;             // colours defined
};

int read_number(const std::string& s, size_t& i) {
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
  return v;
}

Painted decode_sixel(const std::string& s) {
  Painted p;
  EXPECT_EQ(s.rfind("\x1bP", 0), 0u) << "starts with DCS";
  size_t i = 2;
  std::vector<int> params;
  while (s[i] != 'q') {
    params.push_back(read_number(s, i));
    if (s[i] == ';') ++i;
  }
  ++i;
  p.background_kept = params.size() >= 2 && params[1] == 1;
  std::map<int, int> palette;
  int colour = 0, x = 0, band = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\x1b') {
      EXPECT_EQ(s.substr(i), "\x1b\\") << "ends with ST";
      break;
    }
    if (c == '"') {
      ++i;
      std::vector<int> a;
      for (int k = 0; k < 4; ++k) {
        a.push_back(read_number(s, i));
        if (s[i] == ';') ++i;
      }
      EXPECT_EQ(a[0], 1);
      EXPECT_EQ(a[1], 1) << "square pixels";
      p.width = a[2];
      p.height = a[3];
      p.stride = p.width + 64;
      p.pixels.assign(size_t(p.stride) * (p.height + 6), -1);
    } else if (c == '#') {
      ++i;
      colour = read_number(s, i);
      if (s[i] == ';') {
        ++i;
        int model = read_number(s, i);
        EXPECT_EQ(model, 2) << "RGB colours";
        std::vector<int> rgb;
        for (int k = 0; k < 3; ++k) {
          ++i;
          rgb.push_back(read_number(s, i));
        }
        palette[colour] = rgb[0] * 1000000 + rgb[1] * 1000 + rgb[2];
        p.registers = static_cast<int>(palette.size());
      }
    } else if (c == '$') {
      x = 0;
      ++i;
    } else if (c == '-') {
      x = 0;
      ++band;
      ++i;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1;
      if (c == '!') {
        ++i;
        count = read_number(s, i);
        c = s[i];
      }
      EXPECT_TRUE(c >= '?' && c <= '~') << "sixel character at " << i;
      EXPECT_FALSE(p.pixels.empty()) << "raster attributes before the pixels";
      EXPECT_TRUE(palette.count(colour)) << "colour " << colour << " defined before use";
      int bits = c - '?';
      for (int n = 0; n < count; ++n, ++x)
        for (int r = 0; r < 6; ++r)
          if (bits & (1 << r)) {
            int y = band * 6 + r;
            if (x < p.stride && y < p.height + 6) p.pixels[size_t(y) * p.stride + x] = palette[colour];
            p.extent_x = std::max(p.extent_x, x + 1);
            p.extent_y = std::max(p.extent_y, y + 1);
          }
      ++i;
    } else {
      ADD_FAILURE() << "unexpected byte " << int(c) << " at " << i;
      ++i;
    }
  }
  return p;
}

// The colour a level should be painted in: its share of white, in percent.
int grey_of(int level, int top) {
  int percent = static_cast<int>(std::lround(level * 100.0 / top));
  return percent * 1000000 + percent * 1000 + percent;
}

void expect_shows(const GreyPicture& picture) {
  std::string out;
  platform::encode_sixel(picture, out);
  Painted p = decode_sixel(out);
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
