#include "platform/page/page_grey.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr uint32_t PAGE_W = GraphicsPage::WIDTH;
constexpr uint32_t PAGE_H = GraphicsPage::HEIGHT;
// A screen pixel wholly covered: coverage along x is counted in 640ths of
// the pixel's width, along y in 200ths of its height.
constexpr uint32_t FULL = PAGE_W * PAGE_H;

struct Tap {
  int source;
  uint32_t weight;  // in source-ths of the target pixel
};

// Target t of an axis scaled from source to target pixels takes
// taps[first[t]] up to taps[first[t + 1]]. On a common scale of source x
// target units, source s spans [s target, (s + 1) target) and target t
// spans [t source, (t + 1) source); a tap weighs their overlap.
struct AxisTaps {
  std::vector<int> first;
  std::vector<Tap> taps;
};

AxisTaps axis_taps(int source, int target) {
  AxisTaps a;
  a.first.reserve(size_t(target) + 1);
  for (int t = 0; t < target; ++t) {
    a.first.push_back(static_cast<int>(a.taps.size()));
    const int64_t lo = int64_t(t) * source, hi = lo + source;
    for (int64_t s = lo / target; s * target < hi; ++s) {
      int64_t from = std::max(lo, s * target), to = std::min(hi, (s + 1) * target);
      if (to > from) a.taps.push_back({static_cast<int>(s), static_cast<uint32_t>(to - from)});
    }
  }
  a.first.push_back(static_cast<int>(a.taps.size()));
  return a;
}

// The lit share of every target column in each page row, as distinct rows:
// a chart page is mostly empty rows and runs of equal ones.
struct AcrossRows {
  std::vector<int> of_page_row;   // index of page row y's scaled row
  std::vector<uint16_t> rows;     // width values each, 0 to 640
};

AcrossRows scale_rows_across(const GraphicsPage& page, const AxisTaps& xs, int width) {
  AcrossRows a;
  a.of_page_row.resize(PAGE_H);
  a.rows.assign(size_t(width), 0);  // row 0: the empty row
  uint8_t lit[PAGE_W];
  for (uint32_t y = 0; y < PAGE_H; ++y) {
    const uint8_t* bits = page.bits[y];
    if (y > 0 && std::memcmp(bits, page.bits[y - 1], GraphicsPage::BYTES_PER_ROW) == 0) {
      a.of_page_row[y] = a.of_page_row[y - 1];
      continue;
    }
    if (std::all_of(bits, bits + GraphicsPage::BYTES_PER_ROW, [](uint8_t b) { return b == 0; })) {
      a.of_page_row[y] = 0;
      continue;
    }
    for (uint32_t x = 0; x < PAGE_W; ++x) lit[x] = (bits[x >> 3] >> (7 - (x & 7))) & 1;
    a.of_page_row[y] = static_cast<int>(a.rows.size() / size_t(width));
    a.rows.resize(a.rows.size() + size_t(width));
    uint16_t* out = a.rows.data() + a.rows.size() - size_t(width);
    for (int t = 0; t < width; ++t) {
      uint32_t sum = 0;
      for (int k = xs.first[t]; k < xs.first[t + 1]; ++k) sum += xs.taps[k].weight * lit[xs.taps[k].source];
      out[t] = static_cast<uint16_t>(sum);
    }
  }
  return a;
}

}  // namespace

GreyPicture grey_picture_of_page(const GraphicsPage& page, int width, int height, int top) {
  top = std::clamp(top, 1, 255);
  if (width <= 0 || height <= 0) return GreyPicture(0, 0, top);
  GreyPicture out(width, height, top);
  const AxisTaps xs = axis_taps(PAGE_W, width);
  const AxisTaps ys = axis_taps(PAGE_H, height);
  const AcrossRows across = scale_rows_across(page, xs, width);

  // The least a lone lit pixel gives the target pixel it covers most is a
  // quarter of its share along each axis; below half a level it would
  // vanish.
  const bool keep_faint =
      int64_t(2) * top * std::min<int64_t>(width, PAGE_W) * std::min<int64_t>(height, PAGE_H) < int64_t(4) * FULL;
  const uint32_t levels = static_cast<uint32_t>(top);
  std::vector<uint32_t> sum(static_cast<size_t>(width));
  for (int t = 0; t < height; ++t) {
    uint8_t* dest = out.levels.data() + size_t(t) * width;
    const int k0 = ys.first[t], k1 = ys.first[t + 1];
    // A row made of the same scaled rows in the same shares as the row
    // above is that row again.
    if (t > 0 && k1 - k0 == ys.first[t] - ys.first[t - 1]) {
      bool same = true;
      for (int k = k0, j = ys.first[t - 1]; k < k1 && same; ++k, ++j)
        same = ys.taps[k].weight == ys.taps[j].weight &&
               across.of_page_row[ys.taps[k].source] == across.of_page_row[ys.taps[j].source];
      if (same) {
        std::memcpy(dest, dest - width, size_t(width));
        continue;
      }
    }
    std::fill(sum.begin(), sum.end(), 0u);
    for (int k = k0; k < k1; ++k) {
      const int r = across.of_page_row[ys.taps[k].source];
      if (r == 0) continue;
      const uint16_t* src = across.rows.data() + size_t(r) * width;
      const uint32_t w = ys.taps[k].weight;
      for (int x = 0; x < width; ++x) sum[x] += w * src[x];
    }
    for (int x = 0; x < width; ++x) {
      uint32_t level = (sum[x] * levels + FULL / 2) / FULL;
      if (keep_faint && level == 0 && sum[x] != 0) level = 1;
      dest[x] = static_cast<uint8_t>(level);
    }
  }
  return out;
}

}  // namespace platform
