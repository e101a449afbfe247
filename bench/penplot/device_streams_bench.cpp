// What devices read, read and made into plot commands: a PCL page of 300
// dpi raster graphics over the whole of a letter sheet (2550 x 3300 dots,
// rows in mode 2, every other one striped: 637 runs of four dots), an ESC/P page of 24-pin bit images
// at 180 dpi over eight inches, and an HP-GL plot of 100,000 pen moves.
#include <benchmark/benchmark.h>

#include <string>

#include "penplot/device_streams/escp_page.h"
#include "penplot/device_streams/hpgl_plot.h"
#include "penplot/device_streams/pcl_page.h"

namespace {

std::string pcl_page() {
  std::string s = "\x1b" "E\x1b*t300R\x1b*r2550S\x1b*r1A\x1b*b2M";
  for (int row = 0; row < 3300; ++row) {
    // The row's 319 bytes packed as four repeats of 64 and one of 63.
    std::string packed;
    for (int run = 0; run < 5; ++run)
      packed += {static_cast<char>(run < 4 ? -63 : -62), static_cast<char>(row % 2 ? 0xF0 : 0x00)};
    s += "\x1b*b" + std::to_string(packed.size()) + "W" + packed;
  }
  return s + "\x1b*rB\x0c\x1b" "E";
}

std::string escp_page() {
  std::string s = "\x1b@\x1b" "3\x18";
  for (int band = 0; band < 60; ++band) {
    s += "\x1b*\x27";
    s += static_cast<char>(1440 % 256);
    s += static_cast<char>(1440 / 256);
    for (int col = 0; col < 1440; ++col) s += std::string{'\xAA', '\x55', static_cast<char>(col)};
    s += "\r\n";
  }
  return s + "\x0c";
}

std::string hpgl_plot() {
  std::string s = "IN;SP1;";
  for (int i = 0; i < 100000; ++i)
    s += (i % 50 == 0 ? "PU" : "PD") + std::to_string(i % 10000) + "," + std::to_string((i * 7) % 7500) + ";";
  return s + "PU;SP0;";
}

// Each pass reads `stream` and draws it afresh with `draw`; the stream's
// bytes are the bytes processed.
template <typename Draw>
void time_drawing(benchmark::State& state, const std::string& stream, Draw draw) {
  for (auto _ : state) {
    penplot::StreamDrawing drawing;
    draw(stream, &drawing);
    benchmark::DoNotOptimize(drawing.commands.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

void BM_PclPage(benchmark::State& state) {
  time_drawing(state, pcl_page(), [](const std::string& page, penplot::StreamDrawing* drawing) {
    penplot::pcl_drawing(penplot::read_pcl(page), drawing);
  });
}
BENCHMARK(BM_PclPage)->Unit(benchmark::kMillisecond);

void BM_EscpPage(benchmark::State& state) {
  time_drawing(state, escp_page(), [](const std::string& page, penplot::StreamDrawing* drawing) {
    penplot::escp_drawing(penplot::read_escp(page, 0), drawing);
  });
}
BENCHMARK(BM_EscpPage)->Unit(benchmark::kMillisecond);

void BM_HpglPlot(benchmark::State& state) {
  time_drawing(state, hpgl_plot(), [](const std::string& plot, penplot::StreamDrawing* drawing) {
    penplot::hpgl_drawing(penplot::read_hpgl(plot), drawing);
  });
}
BENCHMARK(BM_HpglPlot)->Unit(benchmark::kMillisecond);

}  // namespace
