#include "penplot/picture/stroke_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace penplot {
namespace {

constexpr int SIDE = 200;

// The distance from (x, y) to the segment a-b.
double distance(double x, double y, RasterPoint a, RasterPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / l2 : 0;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
}

// A lone stroke at any slope and pen width, long (inked alone) or short
// (through the rasteriser's pieces): no ink where the pen does not reach
// (a pixel all of whose square lies beyond its radius), full ink where the
// pen covers the whole square, and in all the ink of the pen's area, its
// band and its two round ends.
TEST(StrokeRaster, ALoneStrokeInksWhatThePenCoversAndNothingElse) {
  int strokes = 0;
  for (double pen : {0.47, 1.18, 1.77, 4.0, 12.5})
    for (double length : {6.0, 40.0, 150.0})
      for (int degrees = 0; degrees < 180; degrees += 7) {
        const double a = degrees * M_PI / 180;
        const RasterPoint from{100.3 - length / 2 * std::cos(a), 100.6 - length / 2 * std::sin(a)};
        const RasterPoint to{100.3 + length / 2 * std::cos(a), 100.6 + length / 2 * std::sin(a)};
        const RasterPoint line[] = {from, to};
        StrokeRaster raster(SIDE, SIDE, pen);
        raster.stroke(line, 2, PenColour());
        const std::vector<uint8_t>& ink = raster.ink();
        double total = 0;
        int strays = 0, gaps = 0;
        for (int y = 0; y < SIDE; ++y)
          for (int x = 0; x < SIDE; ++x) {
            const int v = ink[static_cast<std::size_t>(y) * SIDE + x];
            total += v / 255.0;
            const double d = distance(x + 0.5, y + 0.5, from, to);
            if (d > pen / 2 + 0.7072 && v > 0) ++strays;
            if (d + 0.7072 < pen / 2 && v < 250) ++gaps;
          }
        const double area = length * pen + M_PI * pen * pen / 4;
        EXPECT_EQ(strays, 0) << pen << " pen, " << length << " long, at " << degrees;
        EXPECT_EQ(gaps, 0) << pen << " pen, " << length << " long, at " << degrees;
        EXPECT_NEAR(total, area, 0.04 * area + 0.6) << pen << " pen, " << length << " long, at " << degrees;
        ++strokes;
      }
  EXPECT_EQ(strokes, 5 * 3 * 26);
}

// A polyline's strokes join without a gap, and a point is a dot of the pen.
TEST(StrokeRaster, JoinsAndDotsAreRound) {
  StrokeRaster raster(SIDE, SIDE, 4);
  const RasterPoint corner[] = {{20, 20}, {180, 20}, {180, 180}};
  raster.stroke(corner, 3, PenColour());
  const RasterPoint dot[] = {{60, 120}};
  raster.stroke(dot, 1, PenColour());
  const std::vector<uint8_t>& ink = raster.ink();
  auto at = [&](int x, int y) { return ink[static_cast<std::size_t>(y) * SIDE + x]; };
  EXPECT_EQ(at(179, 19), 255);  // the join's middle
  EXPECT_EQ(at(183, 16), 0);    // beyond the round corner
  // Outside both strokes, the corner is a quarter of the pen's disc: both
  // strokes' round ends ink it, so the anti-aliased pixels of its rim take
  // a second coat, and its ink is a little more than the disc's.
  double corner_ink = 0;
  for (int y = 10; y < 20; ++y)
    for (int x = 180; x < 190; ++x) corner_ink += at(x, y) / 255.0;
  EXPECT_GT(corner_ink, M_PI * 0.97);
  EXPECT_LT(corner_ink, M_PI * 1.2);
  EXPECT_EQ(at(60, 120), 255);
  EXPECT_EQ(at(63, 123), 0);
  double dot_ink = 0;
  for (int y = 110; y < 130; ++y)
    for (int x = 50; x < 70; ++x) dot_ink += at(x, y) / 255.0;
  EXPECT_NEAR(dot_ink, M_PI * 4, 0.5);
}

// Each colour is a layer of its own; a grey picture shows a colour by its
// darkness, and two pens over each other let through what neither covers.
TEST(StrokeRaster, ColoursAreLayersShownByTheirDarkness) {
  StrokeRaster raster(SIDE, SIDE, 6);
  const RasterPoint across[] = {{10, 100}, {190, 100}}, down[] = {{100, 10}, {100, 190}};
  const PenColour red{255, 0, 0}, black;
  raster.stroke(across, 2, red);
  raster.stroke(down, 2, black);
  raster.stroke(across, 2, red);  // the same pen again lays no more ink
  const std::vector<uint8_t>& ink = raster.ink();
  auto at = [&](int x, int y) { return ink[static_cast<std::size_t>(y) * SIDE + x]; };
  EXPECT_EQ(at(50, 100), 255 - 76);  // red's grey: 0.299 of white
  EXPECT_EQ(at(100, 50), 255);
  EXPECT_EQ(at(100, 100), 255);
  EXPECT_EQ(at(50, 50), 0);
}

}  // namespace
}  // namespace penplot
