// The PNG raster's two ways with a stroke, on the same picture: 40,000
// long strokes crossing a 10 x 7.5 inch page at 150 dpi, each inked alone
// (ink_segment, as the raster draws a long stroke) or cut into steps too
// short for that, which the anti-grain rasteriser draws in pieces. The
// choice of StrokeRaster (LONG_STROKE_PIXELS) rests on these figures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "penplot/picture/stroke_raster.h"

namespace {

constexpr int WIDTH = 1575, HEIGHT = 1200;
constexpr double PEN = 0.3 / 25.4 * 150;

std::vector<penplot::RasterPoint> crossing_points() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(0, WIDTH), y(0, HEIGHT);
  std::vector<penplot::RasterPoint> points;
  for (int i = 0; i <= 40000; ++i) points.push_back({x(random), y(random)});
  return points;
}

// The same polyline with every stroke cut into steps of at most `step`.
std::vector<penplot::RasterPoint> in_steps(const std::vector<penplot::RasterPoint>& points, double step) {
  std::vector<penplot::RasterPoint> out{points[0]};
  for (std::size_t i = 1; i < points.size(); ++i) {
    const penplot::RasterPoint a = points[i - 1], b = points[i];
    const int n = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step));
    for (int k = 1; k <= n; ++k) out.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
  }
  return out;
}

void BM_CrossingStrokesInkedAlone(benchmark::State& state) {
  const std::vector<penplot::RasterPoint> points = crossing_points();
  for (auto _ : state) {
    penplot::StrokeRaster raster(WIDTH, HEIGHT, PEN);
    raster.stroke(points.data(), points.size(), penplot::PenColour());
    benchmark::DoNotOptimize(raster.ink().data());
  }
}
BENCHMARK(BM_CrossingStrokesInkedAlone)->Unit(benchmark::kMillisecond);

void BM_CrossingStrokesInRasteriserPieces(benchmark::State& state) {
  const std::vector<penplot::RasterPoint> points = in_steps(crossing_points(), 15);
  for (auto _ : state) {
    penplot::StrokeRaster raster(WIDTH, HEIGHT, PEN);
    raster.stroke(points.data(), points.size(), penplot::PenColour());
    benchmark::DoNotOptimize(raster.ink().data());
  }
}
BENCHMARK(BM_CrossingStrokesInRasteriserPieces)->Unit(benchmark::kMillisecond);

}  // namespace
