/*
 * Checks hatched boxes, grid lines and legend rows mostly by comparing the text a plot file would
 * hold: MA moves the pen, PA draws to a point, PS writes a string, with lengths in inches to three
 * decimals. Hatching comes first with coordinates worked out by hand; the bar legend's test then
 * builds its expected key boxes from the same hatching helper. A screen pen leaves no such text,
 * so the screen legends are checked through the numbers of their layout.
 */
#include "corvid/charts/grid.h"
#include "corvid/charts/hatch.h"
#include "corvid/charts/legend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "corvid/output/screen_pen.h"
#include "corvid/output/symbols.h"
#include "corvid/state/chart_state.h"
#include "tests/corvid/charts/plot_text.h"

namespace corvid {
namespace {

using corvid_test::draw_category_chart;
using corvid_test::draw_pie_chart;
using corvid_test::draw_xy_graph;

using corvid_test::join_lines;
using corvid_test::plot_lines;
using corvid_test::plot_text_of;

// One end of a plotted line, in inches.
struct Point {
  double x, y;
};

// Skips the three characters of "MA " or "PA " and reads the two numbers after them. A line that
// doesn't parse fails the test but doesn't stop it, since an ASSERT can't be used in a function
// that returns a value.
Point parse_point(const std::string& line) {
  Point p{0, 0};
  EXPECT_EQ(std::sscanf(line.c_str() + 3, "%lf %lf", &p.x, &p.y), 2) << line;
  return p;
}

// The arguments are both x values, then both y values, not two corners. The result holds the
// outline's five lines first and then two lines for each stroke.
std::vector<std::string> hatch_lines(double x0, double x1, double y0, double y1, int16_t p) {
  return plot_lines([&](PaperPen& pen) { draw_hatched_box(pen, x0, x1, y0, y1, p); });
}

// The outline runs from the bottom-left corner up, right, down and back: one move and four draws,
// the 5 that the tests below skip.
const char* const OUTLINE_2_3_3_4 =
    "MA 2.000 3.000\nPA 2.000 4.000\nPA 3.000 4.000\nPA 3.000 3.000\nPA 2.000 3.000\n";

TEST(HatchedBox, StrokeCountsOfAnInchSquare) {
  // trunc((x1 - x0) / DX + (y1 - y0) / |DY|) strokes after the 5 outline lines.
  const struct {
    // Pattern 0 steps about 0.094 across and 0.222 down, so an inch square gives trunc(10.6 + 4.5)
    // = 15. Pattern 4 gives 26, as many as patterns 2 and 3 together.
    int16_t pattern;
    size_t strokes;
  } cases[] = {{0, 15}, {1, 15}, {2, 13}, {3, 13}, {4, 26}};
  for (const auto& c : cases) {
    std::vector<std::string> lines = hatch_lines(2, 3, 3, 4, c.pattern);
    // Must stop the test on a mismatch, because the next line takes the first five lines without
    // checking that they exist.
    ASSERT_EQ(lines.size(), 5 + 2 * c.strokes) << "pattern " << c.pattern;
    EXPECT_EQ(join_lines({lines.begin(), lines.begin() + 5}), OUTLINE_2_3_3_4);
    // The outline takes indexes 0 to 4, so a stroke's move falls on an odd index and its draw on
    // the even one after it.
    for (size_t i = 5; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].substr(0, 3), (i % 2 == 1) ? "MA " : "PA ") << lines[i];
  }
}

TEST(HatchedBox, StrokesSweepFromTheStartCorner) {
  std::vector<std::string> lines = hatch_lines(2, 3, 3, 4, 0);
  ASSERT_EQ(lines.size(), 35u);
  // From the top-left corner: the first strokes run from the left edge to
  // the top; the last one is cut by the bottom and the right edge.
  EXPECT_EQ(lines[5] + " " + lines[6], "MA 2.000 3.778 PA 2.094 4.000");
  // Two steps from the corner: 4 - 2 x 0.222 = 3.556 on the left edge and 2 + 2 x 0.094 = 2.188 on
  // the top.
  EXPECT_EQ(lines[7] + " " + lines[8], "MA 2.000 3.556 PA 2.188 4.000");
  // The 15th stroke would meet the left edge at 4 - 3.333, below the box, and the top at 2 +
  // 1.412, right of it. Cut at the bottom it starts at x 2.988, and cut at the right edge it ends
  // at y 3.028.
  EXPECT_EQ(lines[33] + " " + lines[34], "MA 2.988 3.000 PA 3.000 3.028");

  // Pattern 1 starts at the bottom-left corner and falls to the right.
  lines = hatch_lines(2, 3, 3, 4, 1);
  // The mirror image of pattern 0 about y = 3.5: each y is 7 less the one above, as 7 - 3.778 =
  // 3.222.
  EXPECT_EQ(lines[5] + " " + lines[6], "MA 2.000 3.222 PA 2.094 3.000");
  EXPECT_EQ(lines[33] + " " + lines[34], "MA 2.988 4.000 PA 3.000 3.972");
}

TEST(HatchedBox, WideBoxFromTheBottomIsCutAtTopAndRight) {
  // The steps are 0.235 across and 0.111 up. Stroke 5 would start at 1.556, above the top, so its
  // start slides along the top to x 1.118; stroke 9 would end at x 3.118, so it stops on the right
  // edge at y 1.056. The count is 8.5 + 4.5 = 13 exactly, which puts the last stroke on the far
  // corner with no length.
  EXPECT_EQ(join_lines(hatch_lines(1, 3, 1, 1.5, 3)),
            "MA 1.000 1.000\nPA 1.000 1.500\nPA 3.000 1.500\nPA 3.000 1.000\nPA 1.000 1.000\n"
            "MA 1.000 1.111\nPA 1.235 1.000\nMA 1.000 1.222\nPA 1.471 1.000\n"
            "MA 1.000 1.333\nPA 1.706 1.000\nMA 1.000 1.444\nPA 1.941 1.000\n"
            "MA 1.118 1.500\nPA 2.176 1.000\nMA 1.353 1.500\nPA 2.412 1.000\n"
            "MA 1.588 1.500\nPA 2.647 1.000\nMA 1.824 1.500\nPA 2.882 1.000\n"
            "MA 2.059 1.500\nPA 3.000 1.056\nMA 2.294 1.500\nPA 3.000 1.167\n"
            "MA 2.529 1.500\nPA 3.000 1.278\nMA 2.765 1.500\nPA 3.000 1.389\n"
            "MA 3.000 1.500\nPA 3.000 1.500\n");
}

TEST(HatchedBox, EveryStrokeStaysInsideTheOutline) {
  const struct {
    double x0, x1, y0, y1;
  } boxes[] = {{2, 3, 3, 4},
               {1.5, 1.9, 1.25, 5.8},
               {0, 6, 0.5, 0.6},
               {3.25, 3.75, 0.63, 0.755},
               // upside down and mirrored: a bar of a negative value
               {2, 2.4, 3, 1.5},
               {5, 1, 1, 2}};
  for (const auto& b : boxes)
    for (int16_t p = 0; p < 5; ++p) {
      std::vector<std::string> lines = hatch_lines(b.x0, b.x1, b.y0, b.y1, p);
      // The last two boxes have their ends swapped, so the limits are sorted before comparing.
      double left = std::min(b.x0, b.x1), right = std::max(b.x0, b.x1);
      double bottom = std::min(b.y0, b.y1), top = std::max(b.y0, b.y1);
      // Without a stroke the loop below would check nothing and pass.
      EXPECT_GT(lines.size(), 5u) << "pattern " << p;
      for (size_t i = 5; i < lines.size(); ++i) {
        Point q = parse_point(lines[i]);
        // The margin is half of the last printed decimal, the most that rounding can move a point.
        EXPECT_TRUE(q.x >= left - 0.0005 && q.x <= right + 0.0005 && q.y >= bottom - 0.0005 &&
                    q.y <= top + 0.0005)
            << lines[i] << " box " << b.x0 << " " << b.x1 << " " << b.y0 << " " << b.y1
            << " pattern " << p;
      }
    }
}

TEST(HatchedBox, OutlineOnlyWhenTooSmallOrNoPattern) {
  // 0.05 / 0.094 + 0.1 / 0.222 is below 1.
  EXPECT_EQ(hatch_lines(2, 2.05, 3, 3.1, 0).size(), 5u);
  // Patterns run from 0 to 4; a number just outside either end still gets its outline.
  EXPECT_EQ(hatch_lines(2, 3, 3, 4, 5).size(), 5u);
  EXPECT_EQ(hatch_lines(2, 3, 3, 4, -1).size(), 5u);
  // A box of no height: its strokes lie on its single line and are finite.
  for (const std::string& line : hatch_lines(2, 3, 3, 3, 0))
    EXPECT_EQ(line.find("nan"), std::string::npos) << line;
}

TEST(HatchedBox, FarTooLargeBoxIsBoundedAndNotANumberIsNotHatched) {
  // A height of 1e9 asks for billions of strokes; the count stops at 32767, the largest 16-bit
  // signed value.
  EXPECT_EQ(hatch_lines(0, 1, 0, 1e9, 0).size(), 5u + 2 * 32767);
  EXPECT_EQ(hatch_lines(0, 1, 0, NAN, 2).size(), 5u);
}

TEST(Grid, LinesOnEveryStepHorizontalFirst) {
  const std::string horizontal =
      "MA 1.500 1.250\nPA 3.500 1.250\nMA 1.500 1.750\nPA 3.500 1.750\n"
      "MA 1.500 2.250\nPA 3.500 2.250\n";
  const std::string vertical =
      "MA 1.500 1.250\nPA 1.500 2.250\nMA 2.500 1.250\nPA 2.500 2.250\n"
      "MA 3.500 1.250\nPA 3.500 2.250\n";
  const struct {
    int16_t mode;
    std::string lines;
  } cases[] = {{GRID_HORIZONTAL, horizontal},
               {GRID_VERTICAL, vertical},
               {GRID_BOTH, horizontal + vertical},
               {GRID_NEITHER, ""},
               {9, ""}};
  for (const auto& c : cases) {
    // The arguments are start, end and step across, then the same three upward. Both ends get a
    // line: 1.5, 2.5 and 3.5 across, 1.25, 1.75 and 2.25 upward.
    EXPECT_EQ(plot_text_of([&](PaperPen& pen) { draw_grid(pen, 1.5, 3.5, 1, 1.25, 2.25, 0.5, c.mode); }), c.lines)
        << "mode " << c.mode;
  }
}

TEST(Grid, StepOfNoLengthDrawsOneLine) {
  // Start and end are equal and the step is 0, so dividing the range by the step would be 0 / 0;
  // one line must still come out.
  EXPECT_EQ(plot_text_of([&](PaperPen& pen) { draw_grid(pen, 1.5, 1.5, 0, 1.25, 5.25, 1, GRID_VERTICAL); }),
            "MA 1.500 1.250\nPA 1.500 5.250\n");
}

class LegendTest : public ::testing::Test {
 protected:
  ChartState state;  // as at program start, for each test

  // Sets only what decides whether a set joins the legend; its points keep their initial values. A
  // null title means no legend, and the count of 1 keeps the set from being empty.
  void entry(int set, int16_t kind, const char* title, int16_t count = 1) {
    DataSet& ds = state.data_sets[set];
    ds.kind = kind;
    ds.count = count;
    ds.has_legend = title != nullptr;
    copy_text(ds.legend_title, sizeof ds.legend_title, title ? title : "");
  }
};

TEST_F(LegendTest, BarChartRowInAPlotFile) {
  entry(0, KIND_TEXT_NUMERIC, "North");
  entry(1, KIND_TEXT_NUMERIC, "South");
  // Sets that must not take part: another kind, emptied, no title.
  entry(2, KIND_NUMERIC_NUMERIC, "Other kind");
  entry(3, KIND_TEXT_NUMERIC, "Empty", 0);
  entry(4, KIND_TEXT_NUMERIC, nullptr);

  // Each key is a box 0.5 wide and 0.125 high, the second hatched with pattern 1. An entry is the
  // lead, five characters of 0.1 and two more as a gap: 0.55 + 0.5 + 0.2 = 1.25, which puts the
  // second key at 4.5.
  std::string first = join_lines(hatch_lines(3.25, 3.75, 0.63, 0.755, 0));
  std::string second = join_lines(hatch_lines(4.5, 5.0, 0.63, 0.755, 1));
  // Lead 0.55, entries 1.25 wide, T = 2.5: the row starts at 3.25.
  EXPECT_EQ(plot_text_of([&](PaperPen& pen) { draw_legend(pen, state, corvid::LegendKeys::Boxes, KIND_TEXT_NUMERIC); }),
            first + "PS 3.800 0.630 0.100 0.000 \"North\"\n" + second +
                "PS 5.050 0.630 0.100 0.000 \"South\"\n");
  EXPECT_EQ(first.substr(0, 15), "MA 3.250 0.630\n");
}

TEST_F(LegendTest, SymbolRowInAPlotFile) {
  entry(0, KIND_NUMERIC_NUMERIC, "North");
  // Set 1 is left out on purpose: it takes no room, so this entry follows the first directly, at
  // 3.65 + 0.85 = 4.5.
  entry(2, KIND_NUMERIC_NUMERIC, "South");
  state.data_sets[2].representation = REP_LINES;  // the key is the symbol anyway
  // Lead 2 x 0.05 + 0.05; entries 0.85 wide; T = 1.7: the row starts at 3.65.
  EXPECT_EQ(plot_text_of([&](PaperPen& pen) { draw_legend(pen, state, corvid::LegendKeys::Symbols, KIND_NUMERIC_NUMERIC); }),
            "MA 3.650 0.730\nPA 3.750 0.730\nPA 3.750 0.630\nPA 3.650 0.630\nPA 3.650 0.730\n"
            "MA 3.700 0.680\n"
            "PS 3.800 0.630 0.100 0.000 \"North\"\n"
            "MA 4.550 0.730\nPA 4.600 0.680\nPA 4.550 0.630\nPA 4.500 0.680\nPA 4.550 0.730\n"
            "MA 4.550 0.680\n"
            "PS 4.650 0.630 0.100 0.000 \"South\"\n");
}

TEST_F(LegendTest, NoTitledSetOfTheKindDrawsNothing) {
  entry(0, KIND_TEXT_NUMERIC, nullptr);
  // Neither set qualifies: the first has the kind but no title, the second a title but the wrong
  // kind.
  entry(1, KIND_NUMERIC_NUMERIC, "XY only");
  EXPECT_TRUE(plot_lines([&](PaperPen& pen) { draw_legend(pen, state, corvid::LegendKeys::Boxes, KIND_TEXT_NUMERIC); }).empty());
}

TEST_F(LegendTest, ScreenRowIsCentredOnTheLengthSettingWithScreenKeys) {
  entry(0, KIND_TEXT_NUMERIC, "North");
  entry(1, KIND_TEXT_NUMERIC, "South");
  ScreenPen pen;
  LegendLayout boxes = layout_legend(pen, state, corvid::LegendKeys::Boxes, KIND_TEXT_NUMERIC);
  ASSERT_EQ(boxes.count, 2);
  // Entries 7 x 0.094 + 0.547 wide, centred on 1.5 + 6 / 2 although View
  // draws a 5-inch axis.
  EXPECT_NEAR(boxes.x[0], 4.5 - 1.205, 1e-12);
  EXPECT_NEAR(boxes.x[1], 4.5, 1e-12);
  EXPECT_NEAR(boxes.y, 0.03, 1e-12);
  EXPECT_NEAR(boxes.lead, 0.547, 1e-12);

  LegendLayout symbols = layout_legend(pen, state, corvid::LegendKeys::Symbols, KIND_TEXT_NUMERIC);
  // The symbol's half sizes are whole pixels, 5 across at 85 to the inch and 2 down at 36 to the
  // inch.
  EXPECT_NEAR(symbols.sx, 5.0 / 85, 1e-12);
  EXPECT_NEAR(symbols.sy, 2.0 / 36, 1e-12);
  EXPECT_NEAR(symbols.lead, 10.0 / 85 + 0.047, 1e-12);
  // Nothing is compared here; these calls only run the drawing itself on the screen pen.
  draw_legend(pen, state, corvid::LegendKeys::Symbols, KIND_TEXT_NUMERIC);  // through the raster
  draw_legend(pen, state, corvid::LegendKeys::Boxes, KIND_TEXT_NUMERIC);
}

TEST_F(LegendTest, WideRowStartsAtTheLeftAndTheScreenDropsWhatPassesItsEdge) {
  const char* long_title = "Twenty-four characters!!";
  for (int set = 0; set < 5; ++set) entry(set, KIND_TEXT_NUMERIC, long_title);

  ScreenPen pen;
  LegendLayout screen = layout_legend(pen, state, corvid::LegendKeys::Boxes, KIND_TEXT_NUMERIC);
  // Each entry is 26 x 0.094 + 0.547 = 2.991 wide from 0.094 / 4; a third
  // would end at 8.997, past 639 / 85.
  ASSERT_EQ(screen.count, 2);
  // Centred, five entries would start at 4.5 - 7.4775, left of the page, so the row begins at a
  // quarter character. The two that remain aren't centred again, which would put the first at
  // 1.509.
  EXPECT_NEAR(screen.x[0], 0.0235, 1e-12);
  EXPECT_NEAR(screen.x[1], 0.0235 + 2.991, 1e-12);

  // Declared outside the lambda because the pen exists only inside it, while the layout is checked
  // afterwards.
  LegendLayout file{};
  std::vector<std::string> lines = plot_lines([&](PaperPen& pen) {
    file = layout_legend(pen, state, corvid::LegendKeys::Boxes, KIND_TEXT_NUMERIC);
    draw_legend(pen, state, corvid::LegendKeys::Boxes, KIND_TEXT_NUMERIC);
  });
  ASSERT_EQ(file.count, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(file.sets[i], i);
    // A plot file has no right edge to drop entries at: with entries of 26 x 0.1 + 0.55 = 3.15,
    // the fifth starts at 12.625 and is kept.
    EXPECT_NEAR(file.x[i], 0.025 + 3.15 * i, 1e-12);
  }
  // Counts the lines that begin with PS, one for each title, to show that drawing keeps the five
  // entries too.
  int texts = 0;
  for (const std::string& line : lines) texts += line.rfind("PS ", 0) == 0;
  EXPECT_EQ(texts, 5);
}

}  // namespace
}  // namespace corvid
