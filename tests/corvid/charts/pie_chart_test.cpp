#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "corvid/charts/pie_chart.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/output/screen_pen.h"
#include "corvid/state/chart_state.h"
#include "tests/support/golden_file.h"
#include "tests/support/headless_driver.h"
#include "tests/corvid/charts/plot_text.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::dos_lines;
using corvid_test::Headless;
using corvid_test::plot_to_file;

struct Point {
  const char* label;
  double y;
};

void fill_set(corvid::ChartState& state, int set, int16_t kind, const std::vector<Point>& points) {
  corvid::DataSet& ds = state.data_sets[set];
  ds.kind = kind;
  ds.count = static_cast<int16_t>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    corvid::copy_text(ds.points[i].label, sizeof ds.points[i].label, points[i].label);
    ds.points[i].y = points[i].y;
  }
}

std::vector<std::string> lines_starting(const std::vector<std::string>& lines, const char* head) {
  std::vector<std::string> found;
  for (const auto& l : lines)
    if (l.rfind(head, 0) == 0) found.push_back(l);
  return found;
}

// A plot-file pie with the default 6-inch X axis as its diameter.
std::vector<std::string> plot_pie(corvid::ChartState& state, double diameter = 6.0) {
  return dos_lines(plot_to_file([&](corvid::PaperPen& pen) { corvid_test::draw_pie_chart(pen, state, diameter); }));
}

TEST(PieChart, PlotFileOfOneOneTwoMatchesTheGolden) {
  Headless h;
  corvid::ChartState& state = h.state;
  state.pie_last_angle = 0;
  corvid::copy_text(state.settings.graph_title, sizeof state.settings.graph_title, "Shares");
  fill_set(state, 0, corvid::KIND_TEXT_NUMERIC, {{"A", 1}, {"B", 1}, {"C", 2}});
  std::string bytes = plot_to_file([&](corvid::PaperPen& pen) { corvid_test::draw_pie_chart(pen, state, 6.0); });
  EXPECT_EQ(bytes, corvid_test::golden_file("corvid/charts/fixtures/pie_1_1_2.plt", bytes));

  // C's middle lies at 4.712385, a hair before straight down: its label
  // hangs below the circle and ends at the vertical through the centre.
  std::vector<std::string> lines = dos_lines(bytes);
  EXPECT_EQ(lines_starting(lines, "PS")[2], "PS 3.200 2.300 0.100 0.000 \"C(50.0%)\"");
  EXPECT_EQ(lines.back(), "PS 3.700 9.100 0.100 0.000 \"Shares\"");

  // Every chart starts again from angle 0: a second drawing is the same.
  EXPECT_EQ(plot_to_file([&](corvid::PaperPen& pen) { corvid_test::draw_pie_chart(pen, state, 6.0); }), bytes);
  EXPECT_EQ(h.host().key_waits(), 0);
}

TEST(PieChart, SliceEndsUseTheTurnOfTheChartNotTwoPi) {
  // At a radius of 1000 inches the thousandths show the angle constants:
  // a quarter of 6.28318 is 1.570795, short of a right angle, and the last
  // radius stops short of the first one at angle 0.
  Headless h;
  corvid::ChartState& state = h.state;
  state.pie_last_angle = 0;
  fill_set(state, 0, corvid::KIND_TEXT_NUMERIC, {{"A", 1}, {"B", 1}, {"C", 2}});
  std::vector<std::string> draws = lines_starting(plot_pie(state, 2000.0), "PA");
  ASSERT_EQ(draws.size(), 46u + 1u + 3u);
  EXPECT_EQ(draws[46], "PA 1004.000 5.500");  // the first radius, at angle 0
  EXPECT_EQ(draws[47], "PA 4.001 1005.500");
  EXPECT_EQ(draws[48], "PA -996.000 5.503");
  EXPECT_EQ(draws[49], "PA 1004.000 5.495");
}

TEST(PieChart, LabelsTextsAndPlaces) {
  const struct Case {
    const char* what;
    int16_t kind;
    std::vector<Point> points;
    std::vector<std::string> labels;
  } cases[] = {
      // The middle of a lone slice points left: the label ends 0.1 inch
      // left of the circle, half a character below the middle line.
      {"one point", corvid::KIND_TEXT_NUMERIC, {{"Jan", 5}},
       {"PS -0.200 5.450 0.100 0.000 \"Jan(100.0%)\""}},
      // The first slice already reaches the total and puts the angle back
      // to 0, so both middles lie at the half turn.
      {"one and zero", corvid::KIND_TEXT_NUMERIC, {{"Yes", 1}, {"No", 0}},
       {"PS -0.200 5.450 0.100 0.000 \"Yes(100.0%)\"",
        "PS 0.100 5.450 0.100 0.000 \"No(0.0%)\""}},
      // A negative value: the sum passes the total early and the next
      // slice measures its middle from angle 0.
      {"negative value", corvid::KIND_TEXT_NUMERIC, {{"Up", 3}, {"Down", -1}},
       {"PS 3.000 2.300 0.100 0.000 \"Up(150.0%)\"",
        "PS -0.300 5.450 0.100 0.000 \"Down(-50.0%)\""}},
      // Labels left in the slots by an earlier Text-Numeric entry are not
      // shown for a Numeric-Numeric set.
      {"numeric set", corvid::KIND_NUMERIC_NUMERIC, {{"Old", 1}, {"Stale", 3}},
       {"PS 6.192 7.657 0.100 0.000 \"(25.0%)\"", "PS 1.108 3.223 0.100 0.000 \"(75.0%)\""}},
  };
  for (const Case& c : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    state.pie_last_angle = 0;
    fill_set(state, 0, c.kind, c.points);
    std::vector<std::string> texts = lines_starting(plot_pie(state), "PS");
    ASSERT_FALSE(texts.empty()) << c.what;
    texts.pop_back();  // the title
    EXPECT_EQ(texts, c.labels) << c.what;
    EXPECT_EQ(state.pie_last_angle, 0.0) << c.what;
  }
}

TEST(PieChart, SetsThatGiveNoSlicesShowTwoTextsAndWaitForAKeyOnBothBackEnds) {
  const struct Case {
    const char* what;
    std::vector<Point> a;
    const char* message;
  } cases[] = {
      {"empty set A", {}, "No data available in Data Set A..."},
      {"all zero", {{"X", 0}, {"Y", 0}}, "Data Set A adds up to zero..."},
      {"values that cancel", {{"X", 2.5}, {"Y", -2.5}}, "Data Set A adds up to zero..."},
      {"sum beyond the doubles", {{"X", 1e308}, {"Y", 1e308}}, "Data Set A has no usable total..."},
  };
  for (const Case& c : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    // The key is read by the command that draws, as View and Plot do it.
    state.settings.graph_type = corvid::GRAPH_PIE;
    fill_set(state, 0, corvid::KIND_TEXT_NUMERIC, c.a);
    fill_set(state, 1, corvid::KIND_TEXT_NUMERIC, {{"B", 4}});  // other sets never count
    h.keys("xy");
    std::vector<std::string> lines = dos_lines(plot_to_file([&](corvid::PaperPen& pen) { corvid::draw_chart(pen, state, 0, 0, 6.0); }));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PS 0.000 5.000 0.100 0.000 \"" + std::string(c.message) + "\"",
                         "PS 0.000 4.500 0.100 0.000 \"Press any key to continue\""}))
        << c.what;
    EXPECT_EQ(h.host().key_waits(), 1) << c.what;

    corvid::ScreenPen pen;
    EXPECT_EQ(h.run([&] { corvid::draw_chart(pen, state, 0, 0, 3.0); }), Headless::Ended::Quit) << c.what;
    EXPECT_EQ(h.host().key_waits(), 2) << c.what;
    EXPECT_EQ(state.pie_last_angle, 0.0) << c.what;
  }
}

}  // namespace
