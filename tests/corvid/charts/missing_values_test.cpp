// A missing value (a NaN y, as a CSV file read for a drawing brings it):
// a line breaks at it, and a bar, a stack's segment or a slice is left out,
// as if the set had no point there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "corvid/state/chart_state.h"
#include "tests/corvid/charts/plot_text.h"

namespace {

const double GAP = std::nan("");

struct Point {
  const char* label;
  double x, y;
};

void fill(corvid::ChartState& state, int set, int16_t kind, const std::vector<Point>& points) {
  corvid::DataSet& ds = state.data_sets[set];
  ds.kind = kind;
  ds.representation = corvid::REP_LINES;
  ds.count = 0;
  for (const Point& p : points) {
    corvid::DataPoint& point = ds.points[ds.count++];
    corvid::copy_text(point.label, sizeof point.label, p.label);
    point.x = p.x;
    point.y = p.y;
  }
}

// The strokes of the plot file, text aside.
std::vector<std::string> strokes(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.rfind("MA ", 0) == 0 || line.rfind("PA ", 0) == 0) out.push_back(line);
  return out;
}

bool has_run(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

TEST(MissingValues, ALineBreaksAtAGapOnTheXyGraphAndTheLineGraph) {
  // Axes from 0 to 6 on 6 inches: (x, y) lands at (x + 1.5, y + 1.25).
  corvid::ChartState xy;
  fill(xy, 0, corvid::KIND_NUMERIC_NUMERIC, {{"", 1, 1}, {"", 2, GAP}, {"", 3, 3}, {"", 4, 4}});
  std::vector<std::string> lines = corvid_test::plot_lines(
      [&](corvid::PaperPen& pen) { corvid_test::draw_xy_graph(pen, xy, 0, 6, 1, 6, 0, 6, 1, 6); });
  EXPECT_TRUE(has_run(lines, {"MA 2.500 2.250", "MA 4.500 4.250", "PA 5.500 5.250"}))
      << corvid_test::join_lines(lines);
  EXPECT_FALSE(has_run(lines, {"MA 2.500 2.250", "PA 4.500 4.250"})) << "nothing joins across the gap";

  // Four categories 1.5 inches apart, the first centred at 2.25.
  corvid::ChartState line;
  line.settings.graph_type = corvid::GRAPH_LINE;
  fill(line, 0, corvid::KIND_TEXT_NUMERIC, {{"a", 0, 1}, {"b", 0, GAP}, {"c", 0, 3}, {"d", 0, 4}});
  lines = corvid_test::plot_lines(
      [&](corvid::PaperPen& pen) { corvid_test::draw_category_chart(pen, line, 6, 0, 6, 1, 6); });
  EXPECT_TRUE(has_run(lines, {"MA 2.250 2.250", "MA 5.250 4.250", "PA 6.750 5.250"}))
      << corvid_test::join_lines(lines);
  // The gap's category keeps its place and label.
  EXPECT_TRUE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.find("\"b\"") != std::string::npos;
              }) != lines.end());
}

TEST(MissingValues, ABarASegmentOrASliceIsLeftOutAsIfThePointWereNotThere) {
  for (int16_t type : {corvid::GRAPH_BAR, corvid::GRAPH_STACKED_BAR, corvid::GRAPH_PIE}) {
    corvid::ChartState with_gap, without;
    with_gap.settings.graph_type = without.settings.graph_type = type;
    // Set A opens the categories in the same order either way; the pie
    // draws set A alone, so there A has the gap.
    const int gapped = type == corvid::GRAPH_PIE ? 0 : 1;
    fill(with_gap, 1 - gapped, corvid::KIND_TEXT_NUMERIC, {{"a", 0, 2}, {"b", 0, 3}, {"c", 0, 1}});
    fill(with_gap, gapped, corvid::KIND_TEXT_NUMERIC, {{"a", 0, 1}, {"b", 0, GAP}, {"c", 0, 2}});
    fill(without, 1 - gapped, corvid::KIND_TEXT_NUMERIC, {{"a", 0, 2}, {"b", 0, 3}, {"c", 0, 1}});
    fill(without, gapped, corvid::KIND_TEXT_NUMERIC, {{"a", 0, 1}, {"c", 0, 2}});
    auto draw = [type](corvid::ChartState& state) {
      return corvid_test::plot_lines([&](corvid::PaperPen& pen) {
        if (type == corvid::GRAPH_PIE) corvid_test::draw_pie_chart(pen, state, 5);
        else corvid_test::draw_category_chart(pen, state, 6, corvid::AUTO_LOWER, corvid::AUTO_UPPER,
                                              corvid::AUTO_SPACING, 6);
      });
    };
    std::vector<std::string> got = draw(with_gap), want = draw(without);
    EXPECT_GT(strokes(want).size(), 10u) << "type " << type;
    EXPECT_EQ(got, want) << "type " << type;
  }
}

}  // namespace
