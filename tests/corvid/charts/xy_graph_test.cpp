/*
 * Draws XY graphs from a ChartState through a pen and compares the commands that come out, as
 * text: MA moves, PA draws a line, PS writes a string. The fixture gives each test a fresh state;
 * fill replaces the points of one data set, and data_lines cuts the data's own strokes out of a
 * drawing made to a fixed scale, so expected coordinates can be worked out by hand. Later tests
 * feed infinite values and extreme bounds or spacings. The last two draw with the screen pen,
 * checking that an open plot file stays empty and which pixels are set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "corvid/charts/category_chart.h"
#include "corvid/charts/pie_chart.h"
#include "corvid/charts/xy_graph.h"
#include "corvid/output/screen_pen.h"
#include "corvid/output/raster.h"
#include "corvid/state/chart_state.h"
#include "tests/corvid/charts/plot_text.h"
#include "tests/support/golden_file.h"
#include "tests/support/temp_dir.h"

namespace corvid {
namespace {

using corvid_test::draw_category_chart;
using corvid_test::draw_pie_chart;
using corvid_test::draw_xy_graph;

using corvid_test::join_lines;
using corvid_test::plot_lines;
using corvid_test::plot_text_of;
using corvid_test::plot_to_file;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double AL = AUTO_LOWER, AU = AUTO_UPPER, AS = AUTO_SPACING;

class XyGraphTest : public ::testing::Test {
 protected:
  ChartState state;  // as at program start, for each test

  // Replaces the points, kind and representation of one set but leaves its legend fields and the
  // other sets alone. Nothing checks the list against the size of the points array, so it must
  // fit.
  void fill(int set, std::initializer_list<std::pair<double, double>> points,
                   int16_t representation = REP_BOTH, int16_t kind = KIND_NUMERIC_NUMERIC) {
    DataSet& ds = state.data_sets[set];
    ds.kind = kind;
    ds.representation = representation;
    // Also the write index of the loop below, so a second fill of the same set overwrites the
    // points instead of appending.
    ds.count = 0;
    for (auto [x, y] : points) {
      ds.points[ds.count].x = x;
      ds.points[ds.count].y = y;
      ++ds.count;
    }
  }

  // Draws with both axes from 0 to 6 by 1 on 6 inches, so a point (x, y)
  // lands at (x + 1.5, y + 1.25), and returns the lines of the data alone:
  // those between the frame and the graph title.
  std::string data_lines() {
    std::vector<std::string> lines = plot_lines([&](PaperPen& pen) { draw_xy_graph(pen, state, 0, 6, 1, 6, 0, 6, 1, 6); });
    // The frame is recognised by three commands in a row: its right side drawn up from (7.5, 1.25)
    // to (7.5, 7.25), then its top back to x 1.5. These numbers hold only for 6-inch axes starting
    // at (1.5, 1.25).
    size_t i = 0;
    while (i + 2 < lines.size() &&
           !(lines[i] == "MA 7.500 1.250" && lines[i + 1] == "PA 7.500 7.250" &&
             lines[i + 2] == "PA 1.500 7.250"))
      ++i;
    // A failure here does not stop the test. Without a frame, i + 3 lies past the end, so the loop
    // copies nothing, the next check fails too, and the guard keeps the title from being read out
    // of range.
    EXPECT_LT(i + 2, lines.size()) << "no frame";
    std::string text;
    for (i += 3; i < lines.size() && lines[i].rfind("PS ", 0) != 0; ++i) text += lines[i] + "\n";
    EXPECT_LT(i, lines.size()) << "no title after the data";
    if (i < lines.size()) {
      // The title is centred on the X axis, 1.5 + 6 / 2 = 4.5, and stands 0.12 above the frame's
      // top. It is written even when empty, which is why it can mark the end of the data.
      EXPECT_EQ(lines[i], "PS 4.500 7.370 0.100 0.000 \"\"");
    }
    return text;
  }
};

// The point lands at (2.5, 2.25) and the square reaches 0.05 to each side of it. The closing move
// to the centre matters when lines are drawn too: the next PA must start from the point, not from
// a corner.
const char* const SQUARE_AT_1_1 =
    "MA 2.450 2.300\nPA 2.550 2.300\nPA 2.550 2.200\nPA 2.450 2.200\nPA 2.450 2.300\n"
    "MA 2.500 2.250\n";
const char* const SQUARE_AT_2_3 =
    "MA 3.450 4.300\nPA 3.550 4.300\nPA 3.550 4.200\nPA 3.450 4.200\nPA 3.450 4.300\n"
    "MA 3.500 4.250\n";

TEST_F(XyGraphTest, DefaultSettingsWithoutDataGiveThreeLines) {
  // The plot file ends its lines with CR LF, where plot_text_of in the next test gives a bare LF.
  EXPECT_EQ(plot_to_file([&](PaperPen& pen) {
              pen.plot_symbol_set(state.settings.symbol_set);
              draw_xy_graph(pen, state, AL, AU, AS, state.settings.x_axis.length, AL, AU, AS, state.settings.y_axis.length);
            }),
            "SS \"set1.sym\"\r\n"
            "PS 0.000 5.000 0.100 0.000 \"No data available for this type of graph...\"\r\n"
            "PS 0.000 4.500 0.100 0.000 \"Press any key to continue\"\r\n");
}

TEST_F(XyGraphTest, TextNumericDataAloneIsNoDataForTheXyGraph) {
  fill(0, {{1, 5}, {2, 7}}, REP_BOTH, KIND_TEXT_NUMERIC);
  fill(1, {{1, 1}});
  // The set stays Numeric-Numeric but is empty, so the right kind without points counts as no data
  // too.
  state.data_sets[1].count = 0;
  EXPECT_EQ(plot_text_of([&](PaperPen& pen) { draw_xy_graph(pen, state, AL, AU, AS, 6, AL, AU, AS, 6); }),
            "PS 0.000 5.000 0.100 0.000 \"No data available for this type of graph...\"\n"
            "PS 0.000 4.500 0.100 0.000 \"Press any key to continue\"\n");
}

TEST_F(XyGraphTest, DefaultSettingsWholePlotFile) {
  // X 3 to 10 and Y 0 to 250: X axis 3 to 11 by 1, Y axis 0 to 300 by 50,
  // no grid, no legend.
  fill(0, {{3, 0}, {5, 100}, {10, 250}});
  std::string made = plot_to_file([&](PaperPen& pen) {
    pen.plot_symbol_set(state.settings.symbol_set);
    draw_xy_graph(pen, state, AL, AU, AS, state.settings.x_axis.length, AL, AU, AS, state.settings.y_axis.length);
  });
  std::string expected =
      corvid_test::golden_file("corvid/charts/fixtures/xy_default_3_10_by_0_250.plt", made);
  // Two empty strings would compare equal, so an empty expectation has to end the test here.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(made, expected);
}

// With both, the line reaches a point before its symbol is drawn: move to the first, square, draw
// to the second, square. Symbols alone need no move to the point first.
TEST_F(XyGraphTest, RepresentationChoosesLinesSymbolsOrBoth) {
  const struct {
    int16_t representation;
    std::string lines;
  } cases[] = {
      {REP_LINES, "MA 2.500 2.250\nPA 3.500 4.250\n"},
      {REP_SYMBOLS, std::string(SQUARE_AT_1_1) + SQUARE_AT_2_3},
      {REP_BOTH,
       std::string("MA 2.500 2.250\n") + SQUARE_AT_1_1 + "PA 3.500 4.250\n" + SQUARE_AT_2_3},
  };
  for (const auto& c : cases) {
    fill(0, {{1, 1}, {2, 3}}, c.representation);
    EXPECT_EQ(data_lines(), c.lines) << "representation " << c.representation;
  }
}

TEST_F(XyGraphTest, PointsOutsideTheBoundsAreSkippedAndTheLineJoinsTheNext) {
  // Within 0 to 6, the points (7, 2), (-1, 3), (3, 6.5) and (4, -0.1) fall out. The line goes (1,
  // 1), (2, 6), (6, 0), (0.5, 3) with a single MA, so a skipped point does not lift the pen.
  fill(0, {{1, 1}, {7, 2}, {-1, 3}, {2, 6}, {3, 6.5}, {4, -0.1}, {6, 0}, {0.5, 3}}, REP_LINES);
  // A bound itself is inside; the line runs back when x decreases.
  EXPECT_EQ(data_lines(), "MA 2.500 2.250\nPA 3.500 7.250\nPA 7.500 1.250\nPA 2.000 4.250\n");
}

TEST_F(XyGraphTest, EachSetStartsWithAMoveAndIgnoresOtherKinds) {
  fill(0, {{1, 1}, {2, 3}}, REP_LINES);
  fill(1, {{4, 4}}, REP_LINES, KIND_TEXT_NUMERIC);
  fill(2, {{0, 0}, {1, 1}}, REP_LINES);
  fill(3, {{5, 5}}, REP_LINES);  // one point: a move, nothing visible
  EXPECT_EQ(data_lines(),
            "MA 2.500 2.250\nPA 3.500 4.250\n"
            "MA 1.500 1.250\nPA 2.500 2.250\n"
            "MA 6.500 6.250\n");
}

TEST_F(XyGraphTest, EachSetGetsTheSymbolOfItsIndex) {
  // Index 4 gives a plus, two 0.1-inch strokes crossing at the point, where index 0 gives a
  // square. Both end with a move to the centre.
  fill(4, {{1, 1}}, REP_SYMBOLS);
  EXPECT_EQ(data_lines(),
            "MA 2.500 2.300\nPA 2.500 2.200\nMA 2.450 2.250\nPA 2.550 2.250\n"
            "MA 2.500 2.250\n");
}

TEST_F(XyGraphTest, GridLiesOnTheLabelsAndTheLegendComesLast) {
  fill(0, {{3, 0}, {5, 100}, {10, 250}});
  state.data_sets[0].has_legend = true;
  copy_text(state.data_sets[0].legend_title, sizeof state.data_sets[0].legend_title, "Sales");
  state.settings.grid = GRID_BOTH;
  std::vector<std::string> lines = plot_lines([&](PaperPen& pen) { draw_xy_graph(pen, state, AL, AU, AS, 6, AL, AU, AS, 6); });
  size_t title = 0;
  while (title < lines.size() && lines[title] != "PS 4.500 7.370 0.100 0.000 \"\"") ++title;
  // The iterators below count from title, so a missing title must end the test.
  ASSERT_LT(title, lines.size());
  // 7 horizontal lines (0 to 300 by 50), then 9 vertical ones (3 to 11).
  std::vector<std::string> grid(lines.begin() + static_cast<long>(title) + 1,
                                lines.begin() + static_cast<long>(title) + 1 + 32);
  // A grid line takes two commands: indices 0 to 12 start the horizontal lines, 14 to 30 the
  // vertical ones. A Y step of 50 in 300 is 1 inch of 6; an X step of 1 in 8 is 0.75, so the
  // second vertical stands at 2.25.
  EXPECT_EQ(grid[0] + " " + grid[1], "MA 1.500 1.250 PA 7.500 1.250");
  EXPECT_EQ(grid[2] + " " + grid[3], "MA 1.500 2.250 PA 7.500 2.250");
  EXPECT_EQ(grid[12] + " " + grid[13], "MA 1.500 7.250 PA 7.500 7.250");
  EXPECT_EQ(grid[14] + " " + grid[15], "MA 1.500 1.250 PA 1.500 7.250");
  EXPECT_EQ(grid[16] + " " + grid[17], "MA 2.250 1.250 PA 2.250 7.250");
  EXPECT_EQ(grid[30] + " " + grid[31], "MA 7.500 1.250 PA 7.500 7.250");
  // The legend: a square key and its title, centred on the 6-inch axis.
  std::vector<std::string> legend(lines.begin() + static_cast<long>(title) + 33, lines.end());
  EXPECT_EQ(join_lines(legend),
            "MA 4.075 0.730\nPA 4.175 0.730\nPA 4.175 0.630\nPA 4.075 0.630\nPA 4.075 0.730\n"
            "MA 4.125 0.680\nPS 4.225 0.630 0.100 0.000 \"Sales\"\n");
}

TEST_F(XyGraphTest, ValuesThatAreNotFiniteAreNeverDrawn) {
  fill(0, {{1, 1}, {INF, 2}, {2, -INF}, {3, 3}}, REP_LINES);
  std::string text = plot_text_of([&](PaperPen& pen) { draw_xy_graph(pen, state, AL, AU, AS, 6, AL, AU, AS, 6); });
  // Searching the whole text covers the axis labels and ticks as well as the data.
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_EQ(text.find("nan"), std::string::npos);
  // Both axes run 0.8 to 3.2 by 0.4, 2.5 inches a unit: (1, 1) and (3, 3) only.
  EXPECT_NE(text.find("PA 1.500 7.250\nMA 2.000 1.750\nPA 7.000 6.750\nPS "), std::string::npos)
      << text;
}

TEST_F(XyGraphTest, TinyTypedSpacingIsBoundedTo16BitCounts) {
  fill(0, {{0, 0}, {10, 10}});
  std::vector<std::string> lines =
      plot_lines([&](PaperPen& pen) { draw_xy_graph(pen, state, AL, AU, 1e-9, 6, AL, AU, AS, 6); });
  // X labels are the texts at y 1.03, just under the axis at 1.25. Steps of 1e-9 from 0 to 10
  // would ask for ten thousand million of them; 32768 is one more than the largest int16_t.
  size_t x_labels = 0;
  for (const std::string& line : lines)
    if (line.rfind("PS ", 0) == 0 && line.find(" 1.030 ") != std::string::npos) ++x_labels;
  EXPECT_EQ(x_labels, 32768u);
}

TEST_F(XyGraphTest, DegenerateSettingsDrawFiniteNumbersOnly) {
  // All zero data, equal and reversed typed bounds, a bound beyond the data.
  const struct {
    double xl, xu, xs, yl, yu, ys;
  } cases[] = {{AL, AU, AS, AL, AU, AS},
               {5, 5, AS, 2, 2, 1},
               {10, 0, AS, 0, -4, 3},
               {50, AU, AS, AL, -20, AS},
               {AL, AU, -1, AL, AU, 0}};
  for (const auto& c : cases) {
    // Both points are equal, so an automatic range starts with no width at all.
    fill(0, {{0, 0}, {0, 0}});
    state.settings.grid = GRID_BOTH;
    std::string text =
        plot_text_of([&](PaperPen& pen) { draw_xy_graph(pen, state, c.xl, c.xu, c.xs, 6, c.yl, c.yu, c.ys, 6); });
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  }
}

TEST_F(XyGraphTest, ScreenTargetDrawsTheWholeChart) {
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    // set % 3 cycles the representation through 0, 1 and 2, and the infinite x sits between two
    // drawable points.
    fill(set, {{1.0 * set, 2}, {INF, 1}, {5, -3.0 * set}}, static_cast<int16_t>(set % 3));
    state.data_sets[set].has_legend = true;
    copy_text(state.data_sets[set].legend_title, sizeof state.data_sets[set].legend_title,
              "Twenty-four characters!!");
  }
  copy_text(state.settings.graph_title, sizeof state.settings.graph_title, "A title");
  state.settings.grid = GRID_BOTH;
  // A plot file open while the screen draws must not receive the View.
  std::string written = plot_to_file([&](PaperPen&) {
    ScreenPen screen;
    draw_xy_graph(screen, state, AL, AU, AS, 5, AL, AU, AS, 4);
    // Reversed X bounds and a Y step of 1e-12 put the limits on degenerate axes to work on the
    // screen as well.
    draw_xy_graph(screen, state, 2, 1, 0.5, 5, 1e-300, AU, 1e-12, 4);
    show_no_data(screen);
  });
  EXPECT_EQ(written, "");
}

TEST_F(XyGraphTest, ViewDrawsAxesFrameAndTheLegendThatFitsOnThePage) {
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    fill(set, {{1, 1}, {2, 2}});
    state.data_sets[set].has_legend = true;
    copy_text(state.data_sets[set].legend_title, sizeof state.data_sets[set].legend_title,
              "Twenty-four characters!!");
  }
  // The page outlives a single drawing, so marks left by an earlier one would spoil the glyph
  // count below.
  raster_page().clear();
  ScreenPen pen;
  draw_xy_graph(pen, state, AL, AU, AS, 5, AL, AU, AS, 4);
  // That is 85 columns an inch (425 / 5) and 36 rows (144 / 4), rows growing downwards. The Y axis
  // at 1.5 inches falls on 127.5, hence column 128.
  const platform::GraphicsPage& page = raster_page();
  // The 5 x 4 inch plot area: columns 128 to 553, rows 154 up to 10.
  for (int x = 128; x <= 553; ++x) {
    EXPECT_TRUE(page.get(x, 154)) << "X axis at column " << x;
    EXPECT_TRUE(page.get(x, 10)) << "top of the frame at column " << x;
  }
  for (int y = 10; y <= 154; ++y) {
    EXPECT_TRUE(page.get(128, y)) << "Y axis at row " << y;
    EXPECT_TRUE(page.get(553, y)) << "right of the frame at row " << y;
  }
  // The legend row stands on row 198 (glyph tops on 192); two of the five
  // entries fit before the last pixel column, 24 characters each (the blank
  // is marked too).
  int legend_glyphs = 0;
  int rightmost = 0;
  for (int i = 0; i < page.mark_count; ++i)
    if (page.marks[i].y == 192) {
      ++legend_glyphs;
      rightmost = std::max(rightmost, static_cast<int>(page.marks[i].x));
    }
  EXPECT_EQ(legend_glyphs, 48);
  // For a glyph 8 pixels wide this leaves column 639 free.
  EXPECT_LT(rightmost + 8, 640);
}

}  // namespace
}  // namespace corvid
