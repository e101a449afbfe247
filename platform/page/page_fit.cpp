#include "platform/page/page_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int SHOWN_WIDTH = 640;   // the page at scale 1 on a 4:3 screen
constexpr int SHOWN_HEIGHT = 480;
// How much of the largest picture a whole multiple must fill to be kept.
constexpr int WHOLE_MULTIPLE_PERCENT = 90;

// First source index under each target index, plus one past the last:
// target t covers [first[t], first[t + 1]) when reducing; when enlarging
// each target covers exactly one source index.
struct AxisMap {
  std::vector<int> begin;
  std::vector<int> end;
};

AxisMap map_axis(int source, int target) {
  AxisMap m;
  m.begin.resize(target);
  m.end.resize(target);
  for (int t = 0; t < target; ++t) {
    int b = static_cast<int>(int64_t(t) * source / target);
    int e = static_cast<int>(int64_t(t + 1) * source / target);
    m.begin[t] = b;
    m.end[t] = std::max(b + 1, e);
  }
  return m;
}

}  // namespace

Bitmap bitmap_of_page(const GraphicsPage& page) {
  Bitmap b(GraphicsPage::WIDTH, GraphicsPage::HEIGHT);
  for (int y = 0; y < GraphicsPage::HEIGHT; ++y)
    std::copy(page.bits[y], page.bits[y] + GraphicsPage::BYTES_PER_ROW, b.row(y));
  return b;
}

PictureSize fit_pixels(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  int w = std::min(width, static_cast<int>(int64_t(height) * 4 / 3));
  int h = static_cast<int>(int64_t(w) * 3 / 4);
  // A whole multiple maps every page column onto the same number of screen
  // columns, which is worth a small margin but not a large one.
  int k = std::min(width / SHOWN_WIDTH, height / SHOWN_HEIGHT);
  if (k >= 1 && int64_t(SHOWN_WIDTH) * k * 100 >= int64_t(w) * WHOLE_MULTIPLE_PERCENT)
    return {SHOWN_WIDTH * k, SHOWN_HEIGHT * k};
  return {std::max(w, 1), std::clamp(h, 1, height)};
}

PictureSize fit_dots(int width, int height, double dot_aspect) {
  if (width <= 0 || height <= 0 || !(dot_aspect > 0)) return {};
  // Screen height of the picture = height in dots * dot_aspect = 3/4 of its width.
  int w = std::min(width, static_cast<int>(std::floor(height * dot_aspect * 4.0 / 3.0 + 1e-9)));
  w = std::max(w, 1);
  int h = static_cast<int>(std::lround(w * 3.0 / (4.0 * dot_aspect)));
  return {w, std::clamp(h, 1, height)};
}

Bitmap scale_bitmap(const Bitmap& src, int width, int height) {
  Bitmap out(width, height);
  if (width <= 0 || height <= 0 || src.width <= 0 || src.height <= 0) return out;
  AxisMap xs = map_axis(src.width, width);
  AxisMap ys = map_axis(src.height, height);

  // Across first, one scaled row per source row; then each target row ORs
  // the scaled rows under it.
  Bitmap across(width, src.height);
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* s = src.row(y);
    uint8_t* d = across.row(y);
    for (int t = 0; t < width; ++t) {
      bool lit = false;
      for (int x = xs.begin[t]; x < xs.end[t] && !lit; ++x) lit = (s[x >> 3] & (0x80 >> (x & 7))) != 0;
      if (lit) d[t >> 3] |= static_cast<uint8_t>(0x80 >> (t & 7));
    }
  }
  for (int t = 0; t < height; ++t) {
    uint8_t* d = out.row(t);
    for (int y = ys.begin[t]; y < ys.end[t]; ++y) {
      const uint8_t* s = across.row(y);
      for (int i = 0; i < out.stride; ++i) d[i] |= s[i];
    }
  }
  return out;
}

}  // namespace platform
