// A PNG of a chart-sized drawing, whole (traced, stroked by cairo, packed)
// and the packing alone: a page of 7.4 x 7.3 inches at 150 dpi, 1114 x 1101
// pixels, five curves of 100 points with their marks, a grid and lettering,
// about what the largest XY chart gives.
#include <benchmark/benchmark.h>

#include <cairo.h>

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

void png_packing(benchmark::State& state) {
  penplot::PictureOptions options;
  options.format = penplot::PictureFormat::PNG;
  penplot::Drawing drawing;
  penplot::PictureReport report;
  std::string error;
  if (!penplot::lay_out_picture(chart_commands(), options, &drawing, &report, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int w = static_cast<int>(std::ceil(report.page.width * options.dpi));
  const int h = static_cast<int>(std::ceil(report.page.height * options.dpi));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surface);
  penplot::draw_page(cr, drawing, report.page, options.dpi);
  cairo_surface_flush(surface);
  std::string png;
  for (auto _ : state) {
    png.clear();
    penplot::write_ink_png(cairo_image_surface_get_data(surface), w, h, cairo_image_surface_get_stride(surface), &png);
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(png.size());
  state.counters["pixels"] = static_cast<double>(w) * h;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(png_packing)->Unit(benchmark::kMillisecond);

}  // namespace
