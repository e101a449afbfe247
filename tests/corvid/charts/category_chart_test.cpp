#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "corvid/charts/axis_scale.h"
#include "corvid/charts/category_chart.h"
#include "corvid/charts/category_table.h"
#include "corvid/commands/save_command.h"
#include "corvid/commands/xtract_command.h"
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
  std::string label;
  double y;
};

void fill_set(corvid::ChartState& state, int set, const std::vector<Point>& points,
              int16_t representation = corvid::REP_BOTH, const char* legend = nullptr,
              int16_t kind = corvid::KIND_TEXT_NUMERIC) {
  corvid::DataSet& ds = state.data_sets[set];
  ds.kind = kind;
  ds.count = static_cast<int16_t>(points.size());
  ds.representation = representation;
  ds.has_legend = legend != nullptr;
  corvid::copy_text(ds.legend_title, sizeof ds.legend_title, legend ? legend : "");
  for (size_t i = 0; i < points.size(); ++i) {
    corvid::copy_text(ds.points[i].label, sizeof ds.points[i].label, points[i].label.c_str());
    ds.points[i].y = points[i].y;
  }
}

void set_text(char* field, size_t size, const char* text) {
  corvid::copy_text(field, static_cast<int>(size), text);
}

// The chart as Plot draws it with the default 6 x 6 inch axes.
std::string plot_chart(corvid::ChartState& state) {
  const corvid::AxisSettings& y = state.settings.y_axis;
  return plot_to_file([&](corvid::PaperPen& pen) {
    corvid_test::draw_category_chart(pen, state, state.settings.x_axis.length, y.lower, y.upper, y.spacing, y.length);
  });
}

std::vector<Point> numbered(const char* prefix, int first, int last) {
  std::vector<Point> points;
  for (int v = first; v <= last; ++v) points.push_back({prefix + std::to_string(v), double(v)});
  return points;
}

std::vector<std::string> lines_starting(const std::vector<std::string>& lines, const char* head) {
  std::vector<std::string> found;
  for (const auto& l : lines)
    if (l.rfind(head, 0) == 0) found.push_back(l);
  return found;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

struct GoldenCase {
  const char* fixture;
  void (*setup)(corvid::ChartState& state);
};

const GoldenCase kGoldenCases[] = {
    {"bar_two_sets",
     [](corvid::ChartState& state) {
       state.settings.graph_type = corvid::GRAPH_BAR;
       set_text(state.settings.graph_title, sizeof state.settings.graph_title, "Sales");
       set_text(state.settings.x_axis.title, sizeof state.settings.x_axis.title, "Month");
       set_text(state.settings.y_axis.title, sizeof state.settings.y_axis.title, "Units");
       fill_set(state, 0, {{"Jan", 4}, {"Feb", 7}, {"Mar", 5}}, corvid::REP_BOTH, "North");
       fill_set(state, 1, {{"Feb", 6}, {"Apr", 3}}, corvid::REP_BOTH, "South");
       // Numeric-Numeric data takes no place and no legend entry.
       fill_set(state, 2, {{"x", 1}, {"y", 2}}, corvid::REP_BOTH, "Ignored",
                corvid::KIND_NUMERIC_NUMERIC);
     }},
    {"bar_repeated_label",
     [](corvid::ChartState& state) {
       state.settings.graph_type = corvid::GRAPH_BAR;
       fill_set(state, 0, {{"Jan", 2}, {"Feb", 3}, {"Jan", 6}});
     }},
    {"line_51_labels",
     [](corvid::ChartState& state) {
       state.settings.graph_type = corvid::GRAPH_LINE;
       std::vector<Point> points = numbered("L", 1, 50);
       points.push_back({"L51", 100});
       fill_set(state, 0, points, corvid::REP_LINES);
     }},
    {"bar_3_to_10",
     [](corvid::ChartState& state) {
       state.settings.graph_type = corvid::GRAPH_BAR;
       state.settings.grid = corvid::GRID_HORIZONTAL;
       fill_set(state, 0, numbered("v", 3, 10));
     }},
    {"bar_user_upper",
     [](corvid::ChartState& state) {
       state.settings.graph_type = corvid::GRAPH_BAR;
       state.settings.y_axis.upper = 5;
       fill_set(state, 0, {{"Low", 2}, {"High", 8}});
     }},
    {"stacked_2_3_4",
     [](corvid::ChartState& state) {
       state.settings.graph_type = corvid::GRAPH_STACKED_BAR;
       state.settings.grid = corvid::GRID_VERTICAL;
       fill_set(state, 0, {{"Q1", 2}}, corvid::REP_BOTH, "A");
       fill_set(state, 1, {{"Q1", 3}}, corvid::REP_BOTH, "Bee");
       fill_set(state, 2, {{"Q1", 4}}, corvid::REP_BOTH, "Cee");
     }},
    {"line_lines_legend",
     [](corvid::ChartState& state) {
       state.settings.graph_type = corvid::GRAPH_LINE;
       state.settings.grid = corvid::GRID_BOTH;
       set_text(state.settings.graph_title, sizeof state.settings.graph_title, "Trend");
       fill_set(state, 0, {{"Mon", 3}, {"Tue", 5}, {"Wed", 4}}, corvid::REP_LINES, "Visits");
       fill_set(state, 1, {{"Tue", 1}, {"Thu", 6}}, corvid::REP_BOTH);
     }},
};

TEST(CategoryChart, PlotFilesMatchTheGoldens) {
  for (const GoldenCase& c : kGoldenCases) {
    Headless h;
    corvid::ChartState& state = h.state;
    c.setup(state);
    std::string actual = plot_chart(state);
    std::string expected = corvid_test::golden_file(
        std::string("corvid/charts/fixtures/") + c.fixture + ".plt", actual);
    EXPECT_EQ(dos_lines(actual), dos_lines(expected)) << c.fixture;
  }
}

// The outlines of the hatched boxes, in drawing order, as "x0 x1 y0 y1":
// a move to a corner and four draws around to it again.
std::vector<std::string> boxes(const std::vector<std::string>& lines) {
  auto xy = [](const std::string& l) { return l.substr(3); };
  auto x = [&](const std::string& l) { return xy(l).substr(0, xy(l).find(' ')); };
  auto y = [&](const std::string& l) { return xy(l).substr(xy(l).find(' ') + 1); };
  std::vector<std::string> found;
  for (size_t i = 0; i + 4 < lines.size(); ++i) {
    const std::string* l = &lines[i];
    if (l[0].rfind("MA ", 0) != 0) continue;
    bool draws = true;
    for (int j = 1; j <= 4; ++j) draws = draws && l[j].rfind("PA ", 0) == 0;
    if (!draws || xy(l[4]) != xy(l[0])) continue;
    if (x(l[1]) != x(l[0]) || y(l[2]) != y(l[1]) || x(l[3]) != x(l[2]) || y(l[3]) != y(l[0]))
      continue;
    found.push_back(x(l[0]) + " " + x(l[2]) + " " + y(l[0]) + " " + y(l[1]));
  }
  return found;
}

std::vector<std::string> category_labels(const std::vector<std::string>& lines) {
  // Category labels stand at y = 1.13 - char_height.
  std::vector<std::string> found;
  for (const auto& l : lines_starting(lines, "PS"))
    if (l.find(" 1.030 0.100 0.000 ") != std::string::npos) found.push_back(l);
  return found;
}

TEST(CategoryChart, CategoriesInOrderOfFirstAppearanceWithAPlacePerSet) {
  Headless h;
  corvid::ChartState& state = h.state;
  kGoldenCases[0].setup(state);
  std::vector<std::string> lines = dos_lines(plot_chart(state));
  EXPECT_EQ(category_labels(lines),
            (std::vector<std::string>{
                "PS 2.100 1.030 0.100 0.000 \"Jan\"", "PS 3.600 1.030 0.100 0.000 \"Feb\"",
                "PS 5.100 1.030 0.100 0.000 \"Mar\"", "PS 6.600 1.030 0.100 0.000 \"Apr\""}));
  // Two places of (6 / 4 - 0.2) / 2 = 0.65 inch in each category; B's places
  // under Jan and Mar stay empty. Then the two legend keys.
  EXPECT_EQ(boxes(lines), (std::vector<std::string>{
                              "1.600 2.250 1.250 3.050", "3.100 3.750 1.250 6.650",
                              "3.750 4.400 1.250 5.450", "4.600 5.250 1.250 4.250",
                              "6.750 7.400 1.250 1.850", "3.250 3.750 0.630 0.755",
                              "4.500 5.000 0.630 0.755"}));
}

TEST(CategoryTable, LastOfRepeatedLabelsFillsTheCell) {
  Headless h;
  corvid::ChartState& state = h.state;
  kGoldenCases[1].setup(state);  // Jan 2, Feb 3, Jan 6
  corvid::CategoryTable table;
  corvid::build_category_table(state.data_sets, &table);
  ASSERT_EQ(table.category_count, 2);
  EXPECT_STREQ(table.category_labels[0], "Jan");
  EXPECT_STREQ(table.category_labels[1], "Feb");
  EXPECT_EQ(table.cells[0][0], &state.data_sets[0].points[2].y);
  EXPECT_EQ(table.cells[1][0], &state.data_sets[0].points[1].y);
  EXPECT_EQ(table.cells[0][1], nullptr);
}

TEST(CategoryTable, LabelsMatchExactlyAndStopAtFiftyCategories) {
  Headless h;
  corvid::ChartState& state = h.state;
  std::vector<Point> a = numbered("L", 1, 50);
  a.push_back({"L51", 100});
  fill_set(state, 0, a);
  fill_set(state, 1, {{"l1", 7}, {"L1 ", 8}, {"L2", 9}, {"L52", 10}});
  fill_set(state, 2, {{"L1", 1}}, corvid::REP_BOTH, nullptr, corvid::KIND_NUMERIC_NUMERIC);
  fill_set(state, 3, {{"L3", 1}});
  state.data_sets[3].count = 0;  // an emptied set keeps its slots but takes no part
  corvid::CategoryTable table;
  corvid::build_category_table(state.data_sets, &table);
  ASSERT_EQ(table.category_count, corvid::MAX_CATEGORIES);
  EXPECT_STREQ(table.category_labels[49], "L50");
  EXPECT_EQ(table.cells[1][1], &state.data_sets[1].points[2].y);  // B's L2 under A's L2
  for (int c = 0; c < corvid::MAX_CATEGORIES; ++c) {
    EXPECT_EQ(table.cells[c][0], &state.data_sets[0].points[c].y) << c;
    if (c != 1) {
      EXPECT_EQ(table.cells[c][1], nullptr) << c;  // l1, "L1 " and L52 find no place
    }
    EXPECT_EQ(table.cells[c][2], nullptr) << c;
    EXPECT_EQ(table.cells[c][3], nullptr) << c;
  }

  // The left-out point still stretches the value axis: 100 sets its top.
  state.settings.graph_type = corvid::GRAPH_LINE;
  std::vector<std::string> lines = dos_lines(plot_chart(state));
  EXPECT_TRUE(has_line(lines, "PS 0.780 7.200 0.100 0.000 \"110.00\""));
  EXPECT_EQ(category_labels(lines).size(), 50u);
}

TEST(CategoryChart, BarHeightsFollowTheValueAxis) {
  const struct Case {
    const GoldenCase& golden;
    std::string first_label;  // the value label at the X axis
    std::string last_label;   // the one at the top of the frame
    std::vector<std::string> boxes;
  } cases[] = {
      // Data 3 to 10: the axis runs from 2 to 11, the bar of 3 is one spacing high.
      {kGoldenCases[3], "PS 0.980 1.200 0.100 0.000 \"2.00\"",
       "PS 0.880 7.200 0.100 0.000 \"11.00\"",
       {"1.600 2.150 1.250 1.917", "2.350 2.900 1.250 2.583", "3.100 3.650 1.250 3.250",
        "3.850 4.400 1.250 3.917", "4.600 5.150 1.250 4.583", "5.350 5.900 1.250 5.250",
        "6.100 6.650 1.250 5.917", "6.850 7.400 1.250 6.583"}},
      // A user upper bound of 5: the bar of 8 ends at the top of the frame.
      {kGoldenCases[4], "PS 0.980 1.200 0.100 0.000 \"1.50\"",
       "PS 0.980 7.200 0.100 0.000 \"5.00\"",
       {"1.600 4.400 1.250 2.107", "4.600 7.400 1.250 7.250"}},
      // Stacked 2, 3 and 4: the axis runs from 1 to 10 and the segments end
      // at the heights of 2, 5 and 9; then the three legend keys.
      {kGoldenCases[5], "PS 0.980 1.200 0.100 0.000 \"1.00\"",
       "PS 0.880 7.200 0.100 0.000 \"10.00\"",
       {"1.600 7.400 1.250 1.917", "1.600 7.400 1.917 3.917", "1.600 7.400 3.917 6.583",
        "3.025 3.525 0.630 0.755", "3.875 4.375 0.630 0.755", "4.925 5.425 0.630 0.755"}},
  };
  for (const Case& c : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    c.golden.setup(state);
    std::vector<std::string> lines = dos_lines(plot_chart(state));
    EXPECT_TRUE(has_line(lines, c.first_label)) << c.golden.fixture;
    EXPECT_TRUE(has_line(lines, c.last_label)) << c.golden.fixture;
    EXPECT_EQ(boxes(lines), c.boxes) << c.golden.fixture;
  }
}

TEST(CategoryChart, LinesSetDrawsNoSymbolsButItsLegendKeyIsOne) {
  Headless h;
  corvid::ChartState& state = h.state;
  kGoldenCases[6].setup(state);  // A: Lines with a legend; B: Both, no legend
  std::vector<std::string> lines = dos_lines(plot_chart(state));
  // Axis 0 to 7 on 6 inches, categories Mon Tue Wed Thu 1.5 inch apart. A's
  // line: a move and two draws, each straight to the next point.
  auto at = [&](const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return static_cast<int>(i);
    return -1;
  };
  int first = at("MA 2.250 3.821");
  ASSERT_GE(first, 0);
  EXPECT_EQ(lines[first + 1], "PA 3.750 5.536");
  EXPECT_EQ(lines[first + 2], "PA 5.250 4.679");
  // B starts anew with a move, then its triangle.
  EXPECT_EQ(lines[first + 3], "MA 3.750 2.107");
  EXPECT_EQ(lines[first + 4], "MA 3.750 2.157");  // the triangle's apex
  // The legend's only entry, centred for the 6-inch axis: A's square, then
  // its title 2 x 0.05 + 0.1 / 2 further on.
  std::vector<std::string> tail(lines.end() - 7, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"MA 4.025 0.730", "PA 4.125 0.730", "PA 4.125 0.630",
                                           "PA 4.025 0.630", "PA 4.025 0.730", "MA 4.075 0.680",
                                           "PS 4.175 0.630 0.100 0.000 \"Visits\""}));
}

TEST(CategoryChart, DrawingLeavesTheDataAndSettingsAsTheyWere) {
  Headless h;
  corvid::ChartState& state = h.state;
  kGoldenCases[4].setup(state);  // a bar of 8 under a user upper bound of 5
  corvid::ChartSettings before = state.settings;
  plot_chart(state);
  EXPECT_EQ(state.data_sets[0].points[1].y, 8);
  EXPECT_EQ(std::memcmp(&before, &state.settings, sizeof state.settings), 0);

  // A Save after the drawing still writes the value 8.
  corvid_test::TempDir dir(true);
  h.keys("kept\r");
  h.run(corvid::save_command);
  std::string saved = dir.read("kept.SAV");
  EXPECT_NE(saved.find("\"High\" 8\r\n"), std::string::npos) << saved;
}

TEST(CategoryChart, WithoutTextNumericPointsOnlyTheNoDataTexts) {
  for (int16_t type : {corvid::GRAPH_BAR, corvid::GRAPH_STACKED_BAR, corvid::GRAPH_LINE}) {
    Headless h;
    corvid::ChartState& state = h.state;
    state.settings.graph_type = type;
    fill_set(state, 0, {{"", 1}, {"", 2}}, corvid::REP_BOTH, "Numbers", corvid::KIND_NUMERIC_NUMERIC);
    EXPECT_EQ(dos_lines(plot_chart(state)),
              (std::vector<std::string>{
                  "PS 0.000 5.000 0.100 0.000 \"No data available for this type of graph...\"",
                  "PS 0.000 4.500 0.100 0.000 \"Press any key to continue\""}))
        << type;
  }
}

}  // namespace

namespace {

// Where the outline of a box ("x0 x1 y0 y1") begins, or -1.
int outline_index(const std::vector<std::string>& lines, const std::string& box) {
  std::string x0 = box.substr(0, box.find(' '));
  std::string rest = box.substr(box.find(' ') + 1);
  std::string y0 = rest.substr(rest.find(' ') + 1);
  std::string y1 = y0.substr(y0.find(' ') + 1);
  y0 = y0.substr(0, y0.find(' '));
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "MA " + x0 + " " + y0 && lines[i + 1] == "PA " + x0 + " " + y1)
      return static_cast<int>(i);
  return -1;
}

TEST(CategoryChart, NarrowSlotsGiveBarsOfNoWidthOrDrawnLeftward) {
  // A 5 x 4 inch chart, as on the screen. Every value is 5: the axis runs
  // from -2 to 12 and each bar ends at (5 + 2) x 4 / 14 + 1.25 = 3.25.
  const struct Case {
    int categories;
    int sets;
    std::vector<std::string> first_boxes;
    double stroke_left, stroke_right;  // where the first bar's strokes lie
  } cases[] = {
      // 5 / 25 - 0.2 = 0: the bar is its left side; each stroke is a point on it.
      {25, 1, {"1.600 1.600 1.250 3.250", "1.800 1.800 1.250 3.250"}, 1.6, 1.6},
      // 5 / 50 - 0.2 = -0.1: the bar runs leftward from its start, over its own slot.
      {50, 1, {"1.600 1.500 1.250 3.250", "1.700 1.600 1.250 3.250"}, 1.5, 1.6},
      // Five places of -0.02 inch step leftward, all inside the slot.
      {50, 5,
       {"1.600 1.580 1.250 3.250", "1.580 1.560 1.250 3.250", "1.560 1.540 1.250 3.250",
        "1.540 1.520 1.250 3.250", "1.520 1.500 1.250 3.250", "1.700 1.680 1.250 3.250"},
       1.58, 1.6},
  };
  for (const Case& c : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    state.settings.graph_type = corvid::GRAPH_BAR;
    state.settings.x_axis.length = 5;
    state.settings.y_axis.length = 4;
    std::vector<Point> points;
    for (int i = 0; i < c.categories; ++i) points.push_back({"C" + std::to_string(i), 5});
    for (int k = 0; k < c.sets; ++k) fill_set(state, k, points);
    std::vector<std::string> lines = dos_lines(plot_chart(state));
    std::vector<std::string> found = boxes(lines);
    // Every place of every category holds a bar; there are no legend keys.
    ASSERT_EQ(found.size(), static_cast<size_t>(c.categories * c.sets)) << c.categories;
    found.resize(c.first_boxes.size());
    EXPECT_EQ(found, c.first_boxes) << c.categories << " x " << c.sets;

    // The first bar's strokes: the move and draw pairs after its outline.
    int first = outline_index(lines, c.first_boxes[0]);
    int next = outline_index(lines, c.first_boxes[1]);
    ASSERT_GE(first, 0);
    ASSERT_GT(next, first + 5);
    for (int i = first + 5; i < next; ++i) {
      double x = std::stod(lines[i].substr(3));
      EXPECT_GE(x, c.stroke_left - 1e-9) << lines[i] << ", " << c.categories << " x " << c.sets;
      EXPECT_LE(x, c.stroke_right + 1e-9) << lines[i] << ", " << c.categories << " x " << c.sets;
    }
  }
}

}  // namespace

namespace {

TEST(CategoryChart, ValuesAtTheEndsOfTheDoublesWriteOnlyNumbers) {
  // Stacked, two segments of -1e308 overflow to minus infinity; such a
  // segment and those above it are not drawn, so no "inf" reaches the file.
  for (int16_t type : {corvid::GRAPH_BAR, corvid::GRAPH_STACKED_BAR, corvid::GRAPH_LINE}) {
    Headless h;
    corvid::ChartState& state = h.state;
    state.settings.graph_type = type;
    fill_set(state, 0, {{"P", -1e308}, {"Q", 1e308}});
    fill_set(state, 1, {{"P", -1e308}, {"Q", -1e308}});
    std::string bytes = plot_chart(state);
    EXPECT_EQ(bytes.find("inf"), std::string::npos) << type;
    EXPECT_EQ(bytes.find("nan"), std::string::npos) << type;
    EXPECT_NE(bytes.find("\"Q\""), std::string::npos) << type;
  }
}

}  // namespace
