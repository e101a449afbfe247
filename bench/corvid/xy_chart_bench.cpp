// The largest XY chart the program can hold: five Numeric-Numeric sets of 100
// points, drawn with lines and symbols, a grid both ways and a legend; once
// onto the graphics page (View) and once into a plot file (Plot).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench/corvid/largest_xy_chart.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/output/file_pen.h"
#include "corvid/output/screen_pen.h"
#include "corvid/output/raster.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/dos_files.h"

namespace {

using namespace corvid;
using bench_charts::draw_chart;
using bench_charts::fill_largest_chart;

void BM_XyChartOnTheScreen(benchmark::State& state) {
  ChartState chart;
  fill_largest_chart(chart);
  ScreenPen pen;
  for (auto _ : state) {
    raster_page().clear();
    draw_chart(pen, chart, 5.0, 4.0);
    benchmark::DoNotOptimize(raster_page().bits[100][40]);
  }
  state.counters["lit_pixels"] = raster_page().lit_count();
}
BENCHMARK(BM_XyChartOnTheScreen)->Unit(benchmark::kMicrosecond);

std::string bench_file_path() { return "/tmp/corvid_bench_" + std::to_string(::getpid()) + ".plt"; }

void record_file_size(benchmark::State& state, const std::string& path) {
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fseek(f, 0, SEEK_END);
    state.counters["file_bytes"] = static_cast<double>(std::ftell(f));
    std::fclose(f);
  }
  std::remove(path.c_str());
}

// One Plot as the user has it: create the file, draw, check and commit (the
// commit syncs the file to the disk before it replaces the old one).
void plot_once(benchmark::State& state, ChartState& chart, const std::string& path, bool time_file_handling) {
  penplot::PlotFileWriter file;
  if (!time_file_handling) state.PauseTiming();
  bool opened = file.open(path);
  if (!time_file_handling) state.ResumeTiming();
  if (!opened) {
    state.SkipWithError("cannot create the plot file");
    return;
  }
  {
    FilePen pen(&file);
    draw_plot(pen, chart);
  }
  if (!time_file_handling) state.PauseTiming();
  bool committed = file.commit();
  if (!time_file_handling) state.ResumeTiming();
  if (!committed) state.SkipWithError("the plot file was not written");
}

// The largest chart plotted each pass, the file's size recorded.
void time_largest_plots(benchmark::State& state, bool time_file_handling) {
  ChartState chart;
  fill_largest_chart(chart);
  std::string path = bench_file_path();
  for (auto _ : state) plot_once(state, chart, path, time_file_handling);
  record_file_size(state, path);
}

void BM_XyChartIntoAPlotFile(benchmark::State& state) { time_largest_plots(state, true); }
BENCHMARK(BM_XyChartIntoAPlotFile)->Unit(benchmark::kMicrosecond);

// The drawing and writing alone, without creating and committing the file.
void BM_XyChartPlotFileLines(benchmark::State& state) { time_largest_plots(state, false); }
BENCHMARK(BM_XyChartPlotFileLines)->Unit(benchmark::kMicrosecond);

}  // namespace
