// The hatchings of sets told apart: each set's lines run its own way (or
// cross), stay inside the box, and go on from one stacked box to the next.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "corvid/charts/hatch.h"
#include "tests/corvid/charts/plot_text.h"

namespace corvid {
namespace {

struct Stroke {
  double x0, y0, x1, y1;
};

// The strokes after the outline's five lines, from "MA x y" "PA x y" pairs.
std::vector<Stroke> hatch_strokes(double x0, double x1, double y0, double y1, int16_t k) {
  std::vector<std::string> lines =
      corvid_test::plot_lines([&](PaperPen& pen) { draw_set_hatched_box(pen, x0, x1, y0, y1, k); });
  EXPECT_GE(lines.size(), 5u);
  std::vector<Stroke> strokes;
  for (std::size_t i = 5; i + 1 < lines.size(); i += 2) {
    Stroke s{};
    EXPECT_EQ(lines[i].substr(0, 3), "MA ");
    EXPECT_EQ(lines[i + 1].substr(0, 3), "PA ");
    std::sscanf(lines[i].c_str() + 3, "%lf %lf", &s.x0, &s.y0);
    std::sscanf(lines[i + 1].c_str() + 3, "%lf %lf", &s.x1, &s.y1);
    strokes.push_back(s);
  }
  return strokes;
}

TEST(SetHatching, EachSetsLinesRunTheirOwnWay) {
  const std::set<int> directions[5] = {{45}, {0}, {90}, {135}, {45, 135}};
  for (int16_t k = 0; k < 5; ++k) {
    std::vector<Stroke> strokes = hatch_strokes(2, 3, 3, 4, k);
    EXPECT_GE(strokes.size(), 8u) << "set " << k;
    std::set<int> seen;
    for (const Stroke& s : strokes) {
      int degrees = static_cast<int>(std::lround(std::atan2(s.y1 - s.y0, s.x1 - s.x0) * 180 / M_PI));
      seen.insert((degrees + 180) % 180);
    }
    EXPECT_EQ(seen, directions[k]) << "set " << k;
  }
  EXPECT_TRUE(hatch_strokes(2, 3, 3, 4, 5).empty());
  EXPECT_TRUE(hatch_strokes(2, 3, 3, 4, -1).empty());
}

TEST(SetHatching, EveryStrokeStaysInsideTheBoxWhicheverWayItStands) {
  const struct {
    double x0, x1, y0, y1;
  } boxes[] = {{2, 3, 3, 4}, {1.5, 1.9, 1.25, 5.8}, {0, 6, 0.5, 0.6}, {2, 2.4, 3, 1.5}, {5, 1, 1, 2}};
  for (const auto& b : boxes)
    for (int16_t k = 0; k < 5; ++k)
      for (const Stroke& s : hatch_strokes(b.x0, b.x1, b.y0, b.y1, k))
        for (double x : {s.x0, s.x1})
          for (double y : {s.y0, s.y1}) {
            EXPECT_TRUE(x >= std::fmin(b.x0, b.x1) - 0.0005 && x <= std::fmax(b.x0, b.x1) + 0.0005 &&
                        y >= std::fmin(b.y0, b.y1) - 0.0005 && y <= std::fmax(b.y0, b.y1) + 0.0005)
                << x << "," << y << " set " << k;
          }
}

// Stacked boxes: the lines that leave the lower box through its top come in
// through the upper box's bottom at the same places.
TEST(SetHatching, StackedBoxesContinueTheLines) {
  auto crossings = [](const std::vector<Stroke>& strokes, double y) {
    std::vector<long> at;
    for (const Stroke& s : strokes) {
      if (std::fabs(s.y0 - y) < 0.0005) at.push_back(std::lround(s.x0 * 1000));
      if (std::fabs(s.y1 - y) < 0.0005) at.push_back(std::lround(s.x1 * 1000));
    }
    std::sort(at.begin(), at.end());
    return at;
  };
  for (int16_t k : {0, 2, 3, 4}) {
    std::vector<long> below = crossings(hatch_strokes(1, 1.6, 0.5, 1.25, k), 1.25);
    EXPECT_FALSE(below.empty()) << k;
    EXPECT_EQ(below, crossings(hatch_strokes(1, 1.6, 1.25, 2.5, k), 1.25)) << "set " << k;
  }
}

TEST(SetHatching, ABoxNoPageHoldsGetsItsOutlineAlone) {
  EXPECT_TRUE(hatch_strokes(0, 1, 0, 1e9, 0).empty());
  EXPECT_TRUE(hatch_strokes(0, 1, 0, NAN, 4).empty());
}

}  // namespace
}  // namespace corvid
