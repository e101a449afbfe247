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

// The row loops go by blocks of a fixed length over rows padded to whole
// blocks, which the compiler turns into vector code.
constexpr int BLOCK = 16;

int padded(int width) { return (width + BLOCK - 1) / BLOCK * BLOCK; }

// The lit share of every target column in each page row, as distinct rows:
// a chart page is mostly empty rows and runs of equal ones.
struct AcrossRows {
  std::vector<int> of_page_row;   // index of page row y's scaled row
  int stride = 0;                 // values a row: the width padded
  std::vector<uint16_t> rows;     // 0 to 640 each
};

// Adds what the lit run of page columns [a, b) covers of each target column
// (of width in all), in 640ths of a column.
void add_run(uint16_t* out, int a, int b, int width) {
  const int64_t from = int64_t(a) * width, to = int64_t(b) * width;
  for (int64_t t = from / PAGE_W; t * PAGE_W < to; ++t) {
    const int64_t lo = t * PAGE_W, hi = lo + PAGE_W;
    out[t] = static_cast<uint16_t>(out[t] + std::min(hi, to) - std::max(lo, from));
  }
}

// A chart row is mostly dark with a few lit runs: each run is laid on the
// target row once, dark bytes are skipped whole.
void scale_row_across(const uint8_t* bits, uint16_t* out, int width) {
  auto lit = [bits](int x) { return (bits[x >> 3] & (0x80 >> (x & 7))) != 0; };
  int x = 0;
  while (x < int(PAGE_W)) {
    if ((x & 7) == 0 && bits[x >> 3] == 0) {
      x += 8;
      continue;
    }
    if (!lit(x)) {
      ++x;
      continue;
    }
    const int a = x;
    while (x < int(PAGE_W) && lit(x)) x += (x & 7) == 0 && bits[x >> 3] == 0xFF ? 8 : 1;
    add_run(out, a, x, width);
  }
}

AcrossRows scale_rows_across(const GraphicsPage& page, int width) {
  AcrossRows a;
  a.of_page_row.resize(PAGE_H);
  a.stride = padded(width);
  // Which page rows are distinct first, so that the rows are made in one go.
  int distinct = 1;  // row 0: the empty row
  for (uint32_t y = 0; y < PAGE_H; ++y) {
    const uint8_t* bits = page.bits[y];
    if (y > 0 && std::memcmp(bits, page.bits[y - 1], GraphicsPage::BYTES_PER_ROW) == 0)
      a.of_page_row[y] = a.of_page_row[y - 1];
    else if (std::all_of(bits, bits + GraphicsPage::BYTES_PER_ROW, [](uint8_t b) { return b == 0; }))
      a.of_page_row[y] = 0;
    else
      a.of_page_row[y] = distinct++;
  }
  a.rows.assign(size_t(a.stride) * distinct, 0);
  for (uint32_t y = 0; y < PAGE_H; ++y)
    if (a.of_page_row[y] != 0 && (y == 0 || a.of_page_row[y] != a.of_page_row[y - 1]))
      scale_row_across(page.bits[y], a.rows.data() + size_t(a.of_page_row[y]) * a.stride, width);
  return a;
}

void add_scaled_row(uint32_t* __restrict sum, const uint16_t* __restrict row, uint32_t weight, int length) {
  for (int x = 0; x < length; x += BLOCK)
    for (int k = 0; k < BLOCK; ++k) sum[x + k] += weight * row[x + k];
}

// Rounds each sum of shares to the nearest level; with keep_faint, light
// too faint for level 1 still gets it.
void quantise_row(uint8_t* __restrict dest, const uint32_t* __restrict sum, uint32_t levels, bool keep_faint,
                  int length) {
  const uint32_t faint = keep_faint ? 1 : 0;
  for (int x = 0; x < length; x += BLOCK)
    for (int k = 0; k < BLOCK; ++k) {
      uint32_t level = (sum[x + k] * levels + FULL / 2) / FULL;
      level = std::max(level, faint & static_cast<uint32_t>(sum[x + k] != 0));
      dest[x + k] = static_cast<uint8_t>(level);
    }
}

}  // namespace

GreyPicture grey_picture_of_page(const GraphicsPage& page, int width, int height, int top) {
  top = std::clamp(top, 1, 255);
  if (width <= 0 || height <= 0) return GreyPicture(0, 0, top);
  GreyPicture out(width, height, top);
  const AxisTaps ys = axis_taps(PAGE_H, height);
  const AcrossRows across = scale_rows_across(page, width);

  // The least a lone lit pixel gives the target pixel it covers most is a
  // quarter of its share along each axis; below half a level it would
  // vanish.
  const bool keep_faint =
      int64_t(2) * top * std::min<int64_t>(width, PAGE_W) * std::min<int64_t>(height, PAGE_H) < int64_t(4) * FULL;
  const uint32_t levels = static_cast<uint32_t>(top);
  const int length = across.stride;
  std::vector<uint32_t> sum(static_cast<size_t>(length));
  std::vector<uint8_t> line(static_cast<size_t>(length));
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
      if (r != 0) add_scaled_row(sum.data(), across.rows.data() + size_t(r) * length, ys.taps[k].weight, length);
    }
    quantise_row(line.data(), sum.data(), levels, keep_faint, length);
    std::memcpy(dest, line.data(), size_t(width));
  }
  return out;
}

}  // namespace platform
