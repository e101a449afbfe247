// The numbers of a plot file, written the general way (a format read by
// crt_format) and the way the plot file writer writes them: the figures
// behind the plot file's share of Plot's time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

#include "penplot/plot_file/plot_file_writer.h"
#include "penplot/plot_file/plot_numbers.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/dos_files.h"

namespace {

// Coordinates of a chart's pen: inches with many decimals, some negative.
double coordinate(int i) { return (i % 977) * 0.0123456789 - 1.5; }

void BM_FormatThreeDecimals(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    std::string s = platform::crt_format("%.3lf", coordinate(i++));
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_FormatThreeDecimals);

void BM_FormatPenLine(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    std::string s = platform::crt_format("PA %.3lf %.3lf\n", coordinate(i), coordinate(i + 1));
    ++i;
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_FormatPenLine);

// The same number through the plot file's own writer: no format read, one
// string reused.
void BM_AppendThreeDecimals(benchmark::State& state) {
  int i = 0;
  std::string s;
  for (auto _ : state) {
    s.clear();
    penplot::append_plot_number(s, coordinate(i++));
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_AppendThreeDecimals);

// Each pass writes the line of point i into a plot file of the writer's
// kind, made for the run and abandoned after it.
template <typename Writer, typename WriteLine>
void time_lines_into_file(benchmark::State& state, WriteLine write_line) {
  const std::string path = "/tmp/corvid_bench_numbers_" + std::to_string(::getpid()) + ".plt";
  Writer file;
  if (!file.open(path)) {
    state.SkipWithError("cannot create the plot file");
    return;
  }
  int i = 0;
  for (auto _ : state) write_line(file, i++);
  file.abandon();
}

// A whole "PA" line into an open plot file (the file's buffer, CR LF and
// all): formatted by crt_format and written, as the plot device once did it,
// then through the plot file's writer, as Plot writes each stroke now.
void BM_FormatPenLineIntoFile(benchmark::State& state) {
  time_lines_into_file<platform::DosFileWriter>(state, [](platform::DosFileWriter& file, int i) {
    file.write(platform::crt_format("PA %.3lf %.3lf\n", coordinate(i), coordinate(i + 1)));
  });
}
BENCHMARK(BM_FormatPenLineIntoFile);

void BM_WritePenLine(benchmark::State& state) {
  time_lines_into_file<penplot::PlotFileWriter>(
      state, [](penplot::PlotFileWriter& writer, int i) { writer.draw(coordinate(i), coordinate(i + 1)); });
}
BENCHMARK(BM_WritePenLine);

}  // namespace
