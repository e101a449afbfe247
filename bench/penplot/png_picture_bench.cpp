// A PNG of a chart-sized drawing, whole (traced, rasterised, packed), the
// raster alone and the packing alone: a page of 7.4 x 7.3 inches at 150 dpi, 1114 x 1101
// pixels, five curves of 100 points with their marks, a grid and lettering,
// about what the largest XY chart gives.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "penplot/picture/plot_picture.h"
#include "penplot/picture/png_render.h"
#include "penplot/picture/png_writer.h"

namespace {

penplot::PlotCommands chart_commands() {
  penplot::PlotCommands c;
  c.symbol_set("set1.sym");
  for (int i = 0; i <= 10; ++i) {  // the grid, both ways
    c.move(0.5 + 0.65 * i, 0.5);
    c.draw(0.5 + 0.65 * i, 7.0);
    c.move(0.5, 0.5 + 0.65 * i);
    c.draw(7.0, 0.5 + 0.65 * i);
  }
  for (int s = 0; s < 5; ++s)
    for (int i = 0; i < 100; ++i) {
      const double x = 0.5 + 0.065 * i, y = 3.75 + 1.2 * std::sin(i * 0.11 + s) + 0.4 * (s - 2);
      if (i == 0) c.move(x, y);
      else c.draw(x, y);
      // Its mark: a small box around the point, and back.
      c.move(x - 0.03, y - 0.03);
      c.draw(x + 0.03, y - 0.03);
      c.draw(x + 0.03, y + 0.03);
      c.draw(x - 0.03, y + 0.03);
      c.draw(x - 0.03, y - 0.03);
      c.move(x, y);
    }
  c.text(1.5, 7.1, 0.15, 0, "Five sets of one hundred points");
  c.text(3.0, 0.2, 0.12, 0, "Time in seconds");
  c.text(0.3, 3.0, 0.12, 90, "Height");
  return c;
}

void png_picture_whole(benchmark::State& state) {
  const penplot::PlotCommands commands = chart_commands();
  penplot::PictureOptions options;
  options.format = penplot::PictureFormat::PNG;
  std::string png;
  for (auto _ : state) {
    png.clear();
    penplot::PictureReport report;
    std::string error;
    if (!penplot::make_picture(commands, options, &png, &report, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(png_picture_whole)->Unit(benchmark::kMillisecond);

// The chart traced and set on its page, once, for the parts timed alone.
struct LaidOut {
  penplot::PictureOptions options;
  penplot::Drawing drawing;
  penplot::PictureReport report;
  int w = 0, h = 0;
  bool ok = false;

  LaidOut() {
    options.format = penplot::PictureFormat::PNG;
    std::string error;
    ok = penplot::lay_out_picture(chart_commands(), options, &drawing, &report, &error);
    w = static_cast<int>(std::ceil(report.page.width * options.dpi));
    h = static_cast<int>(std::ceil(report.page.height * options.dpi));
  }
};

void png_raster(benchmark::State& state) {
  const LaidOut chart;
  if (!chart.ok) {
    state.SkipWithError("the chart was not laid out");
    return;
  }
  for (auto _ : state) {
    penplot::StrokeRaster raster(chart.w, chart.h, penplot::PEN_WIDTH_MM / 25.4 * chart.options.dpi);
    penplot::draw_page(&raster, chart.drawing, chart.report.page, chart.options.dpi);
    benchmark::DoNotOptimize(raster.ink().data());
  }
  state.counters["pixels"] = static_cast<double>(chart.w) * chart.h;
}
BENCHMARK(png_raster)->Unit(benchmark::kMillisecond);

void png_packing(benchmark::State& state) {
  const LaidOut chart;
  if (!chart.ok) {
    state.SkipWithError("the chart was not laid out");
    return;
  }
  penplot::StrokeRaster raster(chart.w, chart.h, penplot::PEN_WIDTH_MM / 25.4 * chart.options.dpi);
  penplot::draw_page(&raster, chart.drawing, chart.report.page, chart.options.dpi);
  std::string png;
  for (auto _ : state) {
    png.clear();
    penplot::write_ink_png(raster.ink().data(), chart.w, chart.h, chart.w, &png);
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(png.size());
  state.counters["pixels"] = static_cast<double>(chart.w) * chart.h;
}
BENCHMARK(png_packing)->Unit(benchmark::kMillisecond);

}  // namespace
