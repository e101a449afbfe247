// The bar, stacked bar and line charts at their largest (five Text-Numeric
// sets of 100 points over 50 categories) and a pie of 100 slices, drawn to
// the screen raster and to a plot file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "corvid/commands/draw_chart.h"
#include "corvid/output/file_pen.h"
#include "corvid/output/screen_pen.h"
#include "corvid/output/raster.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/dos_files.h"

namespace {

using namespace corvid;

// The graph type is left to the caller, which sets it after this call because init_chart_state
// runs here first.
void fill_largest_sets(ChartState& chart) {
  init_chart_state(chart);
  ChartSettings& settings = chart.settings;
  settings.grid = GRID_BOTH;
  copy_text(settings.graph_title, sizeof settings.graph_title, "Largest chart");
  for (int k = 0; k < DATA_SET_COUNT; ++k) {
    DataSet& set = chart.data_sets[k];
    set.kind = KIND_TEXT_NUMERIC;
    set.count = MAX_POINTS;
    set.has_legend = true;
    // 'A' + k is an int, as %c expects, so sets 0 to 4 become Set A to Set E.
    copy_text(set.legend_title, sizeof set.legend_title,
              platform::crt_format("Set %c", 'A' + k).c_str());
    for (int i = 0; i < MAX_POINTS; ++i) {
      // Every label twice: 50 categories, the second point filling each cell.
      std::string label = platform::crt_format("Category %d", i % 50);
      copy_text(set.points[i].label, sizeof set.points[i].label, label.c_str());
      // Heights run from 10 to 99, and the k * 13 shifts each set against the others: point 20 of
      // set 2 gives 166 % 90 = 76, so 86. Within a set they repeat only after 90 points, as 7 and
      // 90 share no factor.
      set.points[i].y = 10 + (i * 7 + k * 13) % 90;
    }
  }
}

void fill_pie(ChartState& chart) {
  init_chart_state(chart);
  ChartSettings& settings = chart.settings;
  settings.graph_type = GRAPH_PIE;
  copy_text(settings.graph_title, sizeof settings.graph_title, "Hundred slices");
  DataSet& a = chart.data_sets[0];
  a.kind = KIND_TEXT_NUMERIC;
  a.count = MAX_POINTS;
  for (int i = 0; i < MAX_POINTS; ++i) {
    copy_text(a.points[i].label, sizeof a.points[i].label,
              platform::crt_format("P%d", i).c_str());
    // Values cycle from 1 to 9, so no slice is empty. The hundred add up to 496, which makes the
    // thinnest slices about 0.2 percent of the pie.
    a.points[i].y = 1 + i % 9;
  }
}

void to_screen(benchmark::State& state, ChartState& chart) {
  ScreenPen pen;
  for (auto _ : state) {
    // The raster page is shared, so without clearing it a pass would draw over the last one's
    // dots. The clearing is part of the time measured.
    raster_page().clear();
    draw_current_chart(pen, chart, 5.0, 4.0, 3.0);
    benchmark::DoNotOptimize(raster_page().bits[100][40]);
  }
}

void to_file(benchmark::State& state, ChartState& chart) {
  // The process id keeps two runs at the same time from writing to one file.
  std::string path = "/tmp/corvid_bench_" + std::to_string(getpid()) + ".plt";
  for (auto _ : state) {
    // A writer serves one plot, so opening and committing the file are timed along with the
    // drawing.
    penplot::PlotFileWriter writer;
    if (!writer.open(path)) {
      state.SkipWithError("cannot create the plot file");
      return;
    }
    FilePen pen(&writer);
    draw_plot(pen, chart);
    if (!writer.commit()) state.SkipWithError("cannot write the plot file");
  }
  // Passes reuse one path, so a single removal after the loop is enough.
  unlink(path.c_str());
}

void BM_CategoryChartToScreen(benchmark::State& state) {
  ChartState chart;
  fill_largest_sets(chart);
  // This must follow fill_largest_sets, whose reset of the chart comes before its own settings.
  chart.settings.graph_type = static_cast<int16_t>(state.range(0));
  to_screen(state, chart);
}

void BM_CategoryChartToFile(benchmark::State& state) {
  ChartState chart;
  fill_largest_sets(chart);
  chart.settings.graph_type = static_cast<int16_t>(state.range(0));
  to_file(state, chart);
}

void BM_PieToScreen(benchmark::State& state) {
  ChartState chart;
  fill_pie(chart);
  to_screen(state, chart);
}

void BM_PieToFile(benchmark::State& state) {
  ChartState chart;
  fill_pie(chart);
  to_file(state, chart);
}

// Arguments: the graph type, 1 bar, 2 stacked bar, 3 line.
BENCHMARK(BM_CategoryChartToScreen)->Arg(GRAPH_BAR)->Arg(GRAPH_STACKED_BAR)->Arg(GRAPH_LINE);
BENCHMARK(BM_CategoryChartToFile)->Arg(GRAPH_BAR)->Arg(GRAPH_STACKED_BAR)->Arg(GRAPH_LINE);
BENCHMARK(BM_PieToScreen);
BENCHMARK(BM_PieToFile);

}  // namespace
