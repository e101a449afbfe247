// Encoding one View page for the terminal: sixel, kitty graphics and braille,
// at 80 x 25 and 200 x 60 cells of 10 x 20 pixels, and kitty in a window of
// 1920 x 1080 pixels. Target: under 5 ms each.
#include <benchmark/benchmark.h>

#include "bench/corvid/largest_xy_chart.h"
#include "corvid/output/screen_pen.h"
#include "corvid/output/raster.h"
#include "platform/page/page_present.h"

namespace {

// The page View shows of the largest XY chart, drawn by the program itself.
const platform::GraphicsPage& chart_page() {
  static bool drawn = false;
  if (!drawn) {
    corvid::ChartState chart;
    bench_charts::fill_largest_chart(chart);
    corvid::raster_page().clear();
    corvid::ScreenPen pen;
    bench_charts::draw_chart(pen, chart, 5.0, 4.0);
    drawn = true;
  }
  return corvid::raster_page();
}

void encode(benchmark::State& state, platform::GraphicsCaps::Kind kind, int rows, int cols) {
  platform::GraphicsCaps caps;
  caps.kind = kind;
  caps.cell_width = 10;
  caps.cell_height = 20;
  const platform::GraphicsPage& page = chart_page();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = platform::compose_page_view(caps, page, rows, cols);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

using K = platform::GraphicsCaps;
BENCHMARK_CAPTURE(encode, sixel_80x25, K::Sixel, 25, 80)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, sixel_200x60, K::Sixel, 60, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, kitty_80x25, K::Kitty, 25, 80)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, kitty_200x60, K::Kitty, 60, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, kitty_1920x1080_pixels, K::Kitty, 54, 192)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, braille_80x25, K::Braille, 25, 80)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, braille_200x60, K::Braille, 60, 200)->Unit(benchmark::kMillisecond);

}  // namespace
