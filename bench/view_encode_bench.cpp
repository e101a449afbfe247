// Encoding one View page for the terminal: sixel, kitty graphics and braille,
// at 80 x 25 and 200 x 60 cells of 10 x 20 pixels. Target: under 5 ms each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "platform/page_present.h"

namespace {

// Steps one pixel at a time along the longer direction, both ends included, while err decides when
// the shorter one moves. From (0,0) to (3,1), err starts at 1 and the pixels are (0,0), (1,0),
// (2,1), (3,1). Equal ends give a single pixel.
void line(platform::GraphicsPage& page, int x0, int y0, int x1, int y1) {
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int sx = x0 <= x1 ? 1 : -1, sy = y0 <= y1 ? 1 : -1;
  int major = std::max(dx, dy), err = major / 2;
  for (int i = 0; i <= major; ++i) {
    page.set(x0, y0);
    if (dx > dy) {
      x0 += sx;
      if ((err += dy) >= dx) err -= dx, y0 += sy;
    } else {
      y0 += sy;
      if ((err += dx) >= dy) err -= dy, x0 += sx;
    }
  }
}

// A glyph-sized blot of strokes where a character would stand, remembered
// like the raster remembers drawn glyphs.
void text(platform::GraphicsPage& page, int x, int y, const char* s) {
  for (; *s; ++s, x += 8) {
    // These strokes are the top, left and bottom sides of a 6 x 6 box inside the 8-pixel advance,
    // which leaves a gap between neighbours.
    for (int k = 1; k < 7; ++k) page.set(x + k, y + 1), page.set(x + 1, y + k), page.set(x + k, y + 6);
    page.mark_glyph(x, y, static_cast<uint8_t>(*s));
  }
}

// Like View's 5 x 4 inch XY chart: axes with ticks and labels, a title, a
// grid, two data sets with lines and symbols.
const platform::GraphicsPage& chart_page() {
  // Drawn on the first call and shared by later ones, so the benchmarks all encode the same page.
  static platform::GraphicsPage page;
  static bool drawn = false;
  if (drawn) return page;
  drawn = true;
  const int left = 128, right = 553, bottom = 155, top = 11;
  line(page, left, bottom, right, bottom);
  line(page, left, bottom, left, top);
  for (int i = 0; i <= 10; ++i) {
    // Multiplying before dividing keeps integer rounding from adding up: tick 1 lands on 128 + 42
    // = 170 and tick 10 exactly on 553.
    int x = left + (right - left) * i / 10;
    line(page, x, bottom, x, bottom + 3);
    for (int y = top; y < bottom; y += 4) page.set(x, y);
    text(page, x - 16, bottom + 8, "1.0");
  }
  for (int i = 0; i <= 8; ++i) {
    int y = bottom - (bottom - top) * i / 8;
    line(page, left - 4, y, left, y);
    text(page, left - 60, y - 4, "1.0e+000");
  }
  text(page, 250, 2, "Measured growth");
  text(page, 300, 188, "X axis");
  // Stacked upward from y = 120, the reversed string reads "Y axis" from top to bottom.
  for (int i = 0; i < 6; ++i) page.mark_glyph(40, 120 - 8 * i, static_cast<uint8_t>("sixa Y"[i]));
  for (int set = 0; set < 2; ++set) {
    int px = left, py = bottom - 20 - 40 * set;
    for (int i = 1; i <= 40; ++i) {
      int x = left + (right - left) * i / 40;
      // The curves swing about heights 135 and 95 with different periods; the first dips below the
      // axis line at 155, to 184.
      int y = bottom - 20 - 40 * set - static_cast<int>(50 * std::sin(i / (4.0 + set)));
      line(page, px, py, x, y);
      line(page, x - 5, y - 2, x + 5, y - 2);
      line(page, x + 5, y - 2, x + 5, y + 2);
      line(page, x + 5, y + 2, x - 5, y + 2);
      line(page, x - 5, y + 2, x - 5, y - 2);
      px = x;
      py = y;
    }
  }
  return page;
}

void encode(benchmark::State& state, platform::GraphicsCaps::Kind kind, int rows, int cols) {
  platform::GraphicsCaps caps;
  caps.kind = kind;
  caps.cell_width = 10;
  caps.cell_height = 20;
  // Fetched before the timed loop, so drawing the chart on first use is not measured.
  const platform::GraphicsPage& page = chart_page();
  size_t bytes = 0;
  for (auto _ : state) {
    // The string is built and freed in each iteration, so its allocation counts towards the time.
    std::string out = platform::compose_page_view(caps, page, rows, cols);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

using K = platform::GraphicsCaps;
// The names give columns before rows, while encode takes rows first.
BENCHMARK_CAPTURE(encode, sixel_80x25, K::Sixel, 25, 80)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, sixel_200x60, K::Sixel, 60, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, kitty_80x25, K::Kitty, 25, 80)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, kitty_200x60, K::Kitty, 60, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, braille_80x25, K::Braille, 25, 80)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, braille_200x60, K::Braille, 60, 200)->Unit(benchmark::kMillisecond);

}  // namespace
