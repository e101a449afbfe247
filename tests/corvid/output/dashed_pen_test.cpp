// Line patterns laid out along a chart's lines: dashes of the pattern's
// lengths, running on over a polyline's corners and anew after a move, the
// wrapped pen given every dash as a stroke of its own.
#include "corvid/output/dashed_pen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace corvid {
namespace {

struct Point {
  double x, y;
};
using Strokes = std::vector<std::vector<Point>>;

// What the wrapped pen was told, as the strokes it drew.
class StrokePen : public Pen {
 public:
  StrokePen() : Pen(TARGET_FILE, 0.1, 0.1) {}
  void plot_pen(double x, double y, int16_t code) override {
    if (code == PEN_DRAW) {
      if (!open_) strokes.push_back({at_});
      strokes.back().push_back({x, y});
      open_ = true;
    } else {
      open_ = false;
    }
    at_ = {x, y};
  }
  void plot_text(double, double, double, const char* text) override { texts += text; }
  void plot_symbol(double x, double y, int16_t kind) override {
    symbols += std::to_string(kind);
    at_ = {x, y};
    open_ = false;
  }
  void select_pen(int number) override { pens.push_back(number); }

  Strokes strokes;
  std::string texts, symbols;
  std::vector<int> pens;

 private:
  Point at_{0, 0};
  bool open_ = false;
};

void expect_strokes(const Strokes& got, const Strokes& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(got[i].size(), want[i].size()) << what << " stroke " << i;
    for (std::size_t k = 0; k < want[i].size(); ++k) {
      EXPECT_NEAR(got[i][k].x, want[i][k].x, 1e-9) << what << " stroke " << i << " point " << k;
      EXPECT_NEAR(got[i][k].y, want[i][k].y, 1e-9) << what << " stroke " << i << " point " << k;
    }
  }
}

TEST(DashedPen, EachPatternLaysItsDashesAlongTheLine) {
  struct Case {
    LinePattern pattern;
    Strokes strokes;  // of a line from (0, 0) to (0.38, 0)
  };
  const Case cases[] = {
      {LinePattern::SOLID, {{{0, 0}, {0.38, 0}}}},
      {LinePattern::DASHED, {{{0, 0}, {0.12, 0}}, {{0.18, 0}, {0.3, 0}}, {{0.36, 0}, {0.38, 0}}}},
      // Dots: strokes of no length, which the round pen draws as dots.
      {LinePattern::DOTTED,
       {{{0, 0}, {0, 0}}, {{0.05, 0}, {0.05, 0}}, {{0.1, 0}, {0.1, 0}}, {{0.15, 0}, {0.15, 0}},
        {{0.2, 0}, {0.2, 0}}, {{0.25, 0}, {0.25, 0}}, {{0.3, 0}, {0.3, 0}}, {{0.35, 0}, {0.35, 0}}}},
      {LinePattern::DASH_DOT, {{{0, 0}, {0.12, 0}}, {{0.17, 0}, {0.17, 0}}, {{0.22, 0}, {0.34, 0}}}},
      {LinePattern::LONG_DASH, {{{0, 0}, {0.25, 0}}, {{0.32, 0}, {0.38, 0}}}},
  };
  for (const Case& c : cases) {
    StrokePen strokes;
    DashedPen dashed(strokes, c.pattern);
    dashed.plot_pen(0, 0, PEN_MOVE);
    dashed.plot_pen(0.38, 0, PEN_DRAW);
    expect_strokes(strokes.strokes, c.strokes, line_pattern_name(c.pattern));
  }
}

TEST(DashedPen, ThePatternRunsOnOverCornersAndBeginsAnewAfterAMove) {
  StrokePen strokes;
  DashedPen dashed(strokes, LinePattern::DASHED);
  dashed.plot_pen(0, 0, PEN_MOVE);
  dashed.plot_pen(0.1, 0, PEN_DRAW);   // a dash not yet ended at the corner
  dashed.plot_pen(0.1, 0.2, PEN_DRAW);  // goes round it: 0.02 more, a gap, a dash
  dashed.plot_pen(1, 1, PEN_MOVE);
  dashed.plot_pen(1.2, 1, PEN_DRAW);  // from the pattern's start again
  expect_strokes(strokes.strokes,
                 {{{0, 0}, {0.1, 0}, {0.1, 0.02}}, {{0.1, 0.08}, {0.1, 0.2}}, {{1, 1}, {1.12, 1}}, {{1.18, 1}, {1.2, 1}}},
                 "corner and move");
}

TEST(DashedPen, SymbolsTextsAndPensGoToTheWrappedPenAsTheyAre) {
  StrokePen strokes;
  DashedPen dashed(strokes, LinePattern::DASHED);
  EXPECT_EQ(dashed.target(), strokes.target());
  EXPECT_EQ(dashed.char_height(), strokes.char_height());
  dashed.select_pen(3);
  dashed.plot_pen(0, 0, PEN_MOVE);
  dashed.plot_symbol(0, 0, 2);
  dashed.plot_pen(0.1, 0, PEN_DRAW);  // from the symbol's centre
  dashed.plot_symbol(0.1, 0, 2);
  dashed.plot_pen(0.2, 0, PEN_DRAW);  // the dash goes on after the symbol
  dashed.plot_text(0, 1, 0, "A");
  EXPECT_EQ(strokes.symbols, "22");
  EXPECT_EQ(strokes.texts, "A");
  EXPECT_EQ(strokes.pens, std::vector<int>{3});
  expect_strokes(strokes.strokes, {{{0, 0}, {0.1, 0}}, {{0.1, 0}, {0.12, 0}}, {{0.18, 0}, {0.2, 0}}}, "symbols");
}

TEST(DashedPen, ALineNoPageHoldsGoesToTheWrappedPenWhole) {
  StrokePen strokes;
  DashedPen dashed(strokes, LinePattern::DOTTED);
  dashed.plot_pen(0, 0, PEN_MOVE);
  dashed.plot_pen(1e9, 0, PEN_DRAW);
  dashed.plot_pen(NAN, 0, PEN_DRAW);
  ASSERT_EQ(strokes.strokes.size(), 1u);
  ASSERT_EQ(strokes.strokes[0].size(), 3u);
  EXPECT_TRUE(std::isnan(strokes.strokes[0][2].x));
}

TEST(LinePatterns, NamedAsTheCommandLineNamesThem) {
  for (int i = 0; i < LINE_PATTERN_COUNT; ++i) {
    const LinePattern p = static_cast<LinePattern>(i);
    LinePattern read = LinePattern::SOLID;
    EXPECT_TRUE(line_pattern_named(line_pattern_name(p), &read)) << i;
    EXPECT_EQ(read, p);
  }
  LinePattern p;
  EXPECT_FALSE(line_pattern_named("Dashed", &p));
  EXPECT_FALSE(line_pattern_named("", &p));
}

}  // namespace
}  // namespace corvid
