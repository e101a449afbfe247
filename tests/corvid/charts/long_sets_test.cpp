// A set of far more points than its picture has pixel columns is drawn
// through fewer points that ink the same pixels: the line's and the
// symbols' pixels are those of every point drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "corvid/charts/chart_types.h"
#include "corvid/charts/column_reduction.h"
#include "corvid/charts/xy_graph.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"
#include "corvid/state/point_span.h"

namespace {

// Serves both as the pen's pixel size and as the resolution given to the reduction. The two must
// agree, or the columns reduced would not be the pixel columns compared.
constexpr double PPI = 150;

// The pixels a drawing inks at PPI: each line sampled a tenth of a pixel
// apart, each symbol its centre's pixel.
class PixelPen : public corvid::Pen {
 public:
  PixelPen() : Pen(corvid::TARGET_FILE, 0.1, 0.1) {}
  void plot_pen(double x, double y, int16_t pen) override {
    // Only PEN_DRAW inks, from the last position to the new one; with any other pen value the call
    // just moves the position.
    if (pen == corvid::PEN_DRAW) {
      ++draws;
      double length = std::hypot(x - x_, y - y_) * PPI;
      // The added 1 keeps steps above zero, so a stroke of no length does not divide by zero
      // below. A stroke of 2.5 pixels gives 25 + 1 = 26 steps, hence 27 samples with both ends.
      int steps = static_cast<int>(std::ceil(length * 10)) + 1;
      for (int i = 0; i <= steps; ++i) ink(lines, x_ + (x - x_) * i / steps, y_ + (y - y_) * i / steps);
    }
    x_ = x, y_ = y;
  }
  void plot_text(double, double, double, const char*) override {}
  void plot_symbol(double x, double y, int16_t) override {
    ink(symbols, x, y);
    x_ = x, y_ = y;
  }
  // Sets forget order and repeats, so two drawings compare equal when they cover the same pixels,
  // however many strokes each took; draws counts the strokes.
  std::set<std::pair<long, long>> lines, symbols;
  long draws = 0;

 private:
  // floor gives the pixel that holds the point, also for negative coordinates; lround then only
  // converts a whole number to long.
  static void ink(std::set<std::pair<long, long>>& pixels, double x, double y) {
    pixels.insert({std::lround(std::floor(x * PPI)), std::lround(std::floor(y * PPI))});
  }
  double x_ = 0, y_ = 0;
};

PixelPen draw(corvid::ChartState& state, const corvid::FullSets& full) {
  PixelPen pen;
  corvid::draw_xy_graph(corvid::ChartContext{pen,
                                             state,
                                             corvid::chart_types[corvid::GRAPH_XY],
                                             {corvid::AUTO_LOWER, corvid::AUTO_UPPER, corvid::AUTO_SPACING, 6},
                                             {corvid::AUTO_LOWER, corvid::AUTO_UPPER, corvid::AUTO_SPACING, 6},
                                             0,
                                             state.pie_last_angle,
                                             nullptr,
                                             &full});
  return pen;
}

TEST(LongSets, ReducedToPixelColumnsTheyInkTheSamePixels) {
  // The fixed seed repeats the same data on every run. The generator is shared by the cases, so
  // each gets a different walk.
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 1);
  const struct {
    const char* what;
    int16_t representation;
    bool back_and_forth;  // X runs to and fro, as a scatter's does
  } cases[] = {{"a noisy walk as lines", corvid::REP_LINES, false},
               {"a walk as symbols", corvid::REP_SYMBOLS, false},
               {"a scatter to and fro, both", corvid::REP_BOTH, true}};
  for (const auto& c : cases) {
    corvid::ChartState state;
    corvid::DataSet& set = state.data_sets[0];
    set.kind = corvid::KIND_NUMERIC_NUMERIC;
    set.representation = c.representation;
    // The set's own count stays at 1 while the 40000 points go into full; the check for more than
    // 39000 strokes below holds only if those are drawn.
    set.count = 1;
    corvid::FullSets full;
    full.held[0] = true;
    full.pixels_per_inch = PPI;
    double y = 0;
    for (int i = 0; i < 40000; ++i) {
      y += noise(random);
      // To and fro, X climbs by 7.3 and drops back after about 137 points: 136 gives 992.8, 137
      // gives 0.1.
      double x = c.back_and_forth ? std::fmod(i * 7.3, 1000.0) : i;
      full.points[0].push_back({x, y});
    }
    PixelPen reduced = draw(state, full);
    // So fine a picture has more columns than the set has points: every
    // point is drawn.
    corvid::FullSets every = full;
    // Only the reduction sees this resolution; PixelPen still samples at PPI, so both drawings are
    // measured on the same grid.
    every.pixels_per_inch = 1e9;
    PixelPen all = draw(state, every);
    EXPECT_EQ(reduced.lines, all.lines) << c.what;
    EXPECT_EQ(reduced.symbols, all.symbols) << c.what;
    if (c.representation != corvid::REP_SYMBOLS) {
      // 40000 joined points need 39999 strokes. Without this check, a comparison of two reduced
      // drawings could pass unnoticed.
      EXPECT_GT(all.draws, 39000) << c.what;
      EXPECT_FALSE(reduced.lines.empty()) << c.what;
    }
    if (!c.back_and_forth && c.representation == corvid::REP_LINES) {
      // 4 points in each of 6 * 150 = 900 columns make 3600, with 100 to spare for other strokes.
      // The scatter is left out because every return to a column starts a new run with points of
      // its own.
      EXPECT_LT(reduced.draws, 4 * 6 * PPI + 100) << c.what << ": at most four points a column";
    }
  }
}

// Within one column a line inks from its lowest to its highest point, while the first and last
// points carry the strokes to the neighbouring columns; the rest can go. In the second case only
// the 7 is dropped. A point with two roles, such as first and lowest, is kept once.
TEST(LongSets, EachColumnKeepsItsFirstLowestHighestAndLast) {
  const struct {
    const char* what;
    std::vector<corvid::PagePoint> in;
    std::vector<corvid::PagePoint> kept;
  } cases[] = {
      {"a column of one point", {{0.001, 5}}, {{0.001, 5}}},
      {"high before low, in their order",
       {{0.001, 5}, {0.002, 9}, {0.003, 7}, {0.004, 1}, {0.005, 6}},
       {{0.001, 5}, {0.002, 9}, {0.004, 1}, {0.005, 6}}},
      {"the first the lowest, the last the highest", {{0.001, 1}, {0.002, 3}, {0.003, 9}}, {{0.001, 1}, {0.003, 9}}},
      {"two columns, and back to the first: three runs",
       {{0.001, 1}, {0.002, 2}, {0.010, 3}, {0.002, 4}},
       {{0.001, 1}, {0.002, 2}, {0.010, 3}, {0.002, 4}}},
  };
  for (const auto& c : cases) {
    corvid::ColumnReduction reduction(PPI);  // a column is 1/150 inch
    for (const corvid::PagePoint& p : c.in) reduction.add(p.x, p.y);
    const std::vector<corvid::PagePoint>& kept = reduction.finish();
    // Stops the test on a wrong size, since the loop below indexes both vectors by kept's size.
    ASSERT_EQ(kept.size(), c.kept.size()) << c.what;
    for (size_t i = 0; i < kept.size(); ++i) {
      // Compared exactly: the points kept are input points, not averages or column centres.
      EXPECT_EQ(kept[i].x, c.kept[i].x) << c.what << " " << i;
      EXPECT_EQ(kept[i].y, c.kept[i].y) << c.what << " " << i;
    }
  }
}

}  // namespace
