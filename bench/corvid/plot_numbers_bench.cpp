// The numbers of a plot file, written the general way (a format read by
// crt_format) and the way the plot file writer writes them: the figures
// behind the plot file's share of Plot's time.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/pc/crt_format.h"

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

}  // namespace
