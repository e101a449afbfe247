// The axes of a CSV file's chart from the command line, laid out for a
// report: bars and stacks from zero, decimals from the label step, ends on
// the data's round ends, labels thinned where they would overprint; and the
// screens' axes, without the report, as they always were.
#include "corvid/charts/report_axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "corvid/charts/axis_scale.h"
#include "corvid/charts/category_chart.h"
#include "corvid/charts/chart_types.h"
#include "corvid/charts/plot_layout.h"
#include "corvid/charts/xy_graph.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace {

struct Box {
  double x0, x1, y0, y1;  // y0 where the outline starts: the bar's base
};

struct Label {
  double x, y;
  std::string text;
};

// Keeps the outlines of boxes (a move and four draws round a rectangle)
// and the texts.
class RecordingPen : public corvid::Pen {
 public:
  RecordingPen() : Pen(corvid::TARGET_FILE, 0.1, 0.1) {}
  void plot_pen(double x, double y, int16_t pen) override {
    if (pen != corvid::PEN_DRAW) path_.clear();
    path_.push_back({x, y});
    if (path_.size() == 5) {
      const auto& p = path_;
      if (p[1].x == p[0].x && p[2].y == p[1].y && p[3].x == p[2].x && p[3].y == p[0].y && p[4].x == p[0].x &&
          p[4].y == p[0].y && p[0].y != p[1].y)
        boxes.push_back({p[0].x, p[2].x, p[0].y, p[1].y});
    }
  }
  void plot_text(double x, double y, double, const char* text) override { labels.push_back({x, y, text}); }
  void plot_symbol(double, double, int16_t) override {}

  std::vector<Box> boxes;
  std::vector<Label> labels;

 private:
  struct P {
    double x, y;
  };
  std::vector<P> path_;
};

void fill(corvid::ChartState& state, int set, const std::vector<std::pair<const char*, double>>& points) {
  corvid::DataSet& ds = state.data_sets[set];
  ds.kind = corvid::KIND_TEXT_NUMERIC;
  ds.count = static_cast<int16_t>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    corvid::copy_text(ds.points[i].label, sizeof ds.points[i].label, points[i].first);
    ds.points[i].y = points[i].second;
  }
}

RecordingPen draw(corvid::ChartState& state, int16_t type, const corvid::ReportAxes* report) {
  state.settings.graph_type = type;
  RecordingPen pen;
  corvid::draw_category_chart(corvid::ChartContext{pen,
                                                   state,
                                                   corvid::chart_types[type],
                                                   {0, 0, 0, 6},
                                                   {corvid::AUTO_LOWER, corvid::AUTO_UPPER, corvid::AUTO_SPACING, 6},
                                                   0,
                                                   state.pie_last_angle,
                                                   nullptr,
                                                   nullptr,
                                                   report});
  return pen;
}

// The Y labels, left of the axis, bottom to top.
std::vector<std::string> y_labels(const RecordingPen& pen) {
  std::vector<Label> left;
  for (const Label& l : pen.labels)
    if (l.x < corvid::PLOT_LEFT && l.y > corvid::PLOT_BOTTOM - 0.1 && !l.text.empty()) left.push_back(l);
  std::sort(left.begin(), left.end(), [](const Label& a, const Label& b) { return a.y < b.y; });
  std::vector<std::string> texts;
  for (const Label& l : left) texts.push_back(l.text);
  return texts;
}

// The page height of the Y label that reads text.
double y_of_label(const RecordingPen& pen, const std::string& text) {
  for (const Label& l : pen.labels)
    if (l.x < corvid::PLOT_LEFT && l.text == text) return l.y + pen.char_height() / 2;
  ADD_FAILURE() << "no Y label " << text;
  return 0;
}

TEST(ReportAxes, BarsGrowFromZeroNegativeOnesDownward) {
  // Monthly job changes: the worst month's bar is the longest, downward.
  corvid::ChartState state;
  fill(state, 0, {{"Jan", 100}, {"Feb", -3000}, {"Mar", 500}});
  const corvid::ReportAxes report;
  RecordingPen pen = draw(state, corvid::GRAPH_BAR, &report);
  ASSERT_EQ(pen.boxes.size(), 3u);
  const double zero = y_of_label(pen, "0");
  for (const Box& b : pen.boxes) EXPECT_NEAR(b.y0, zero, 1e-9) << "every bar stands on zero";
  EXPECT_GT(pen.boxes[0].y1, zero);
  EXPECT_LT(pen.boxes[1].y1, zero) << "a negative bar hangs down";
  EXPECT_NEAR((zero - pen.boxes[1].y1) / (pen.boxes[0].y1 - zero), 30, 1e-6) << "heights as the values";
  EXPECT_EQ(y_labels(pen).front(), "-3000") << "the axis ends on the data's round end";
  EXPECT_EQ(y_labels(pen).back(), "500");

  // The screens' bars grow from the axis's lower end, a step below the data.
  RecordingPen screens = draw(state, corvid::GRAPH_BAR, nullptr);
  ASSERT_EQ(screens.boxes.size(), 3u);
  for (const Box& b : screens.boxes) EXPECT_NEAR(b.y0, corvid::PLOT_BOTTOM, 1e-9);
  EXPECT_EQ(y_labels(screens).front(), "-3500.00");

  // --no-zero: from the lower end again, the report's labels still.
  corvid::ReportAxes no_zero;
  no_zero.bars_from_zero = false;
  RecordingPen off = draw(state, corvid::GRAPH_BAR, &no_zero);
  for (const Box& b : off.boxes) EXPECT_NEAR(b.y0, corvid::PLOT_BOTTOM, 1e-9);
}

// Many categories: the screens' gaps would leave the bars no width (30 on
// six inches) or less than none; a report's bars keep most of their slot,
// side by side within it, and stacks the same.
TEST(ReportAxes, BarsKeepTheirWidthAmongManyCategories) {
  static char names[40][16];
  for (int n : {30, 40}) {
    corvid::ChartState state;
    std::vector<std::pair<const char*, double>> points;
    for (int i = 0; i < n; ++i) {
      std::snprintf(names[i], sizeof names[i], "%d", i);
      points.push_back({names[i], 1.0 + i % 7});
    }
    fill(state, 0, points);
    fill(state, 1, points);
    const double slot = 6.0 / n;
    const corvid::ReportAxes report;
    for (int16_t type : {corvid::GRAPH_BAR, corvid::GRAPH_STACKED_BAR}) {
      RecordingPen pen = draw(state, type, &report);
      const size_t bars = 2 * static_cast<size_t>(n);  // two sets: side by side, or one on the other
      ASSERT_EQ(pen.boxes.size(), bars) << n << " categories, type " << type;
      const double per_slot = type == corvid::GRAPH_BAR ? 2 : 1;
      for (size_t b = 0; b < pen.boxes.size(); ++b) {
        const Box& box = pen.boxes[b];
        EXPECT_NEAR(box.x1 - box.x0, 0.6 * slot / per_slot, 1e-9) << n << " categories, bar " << b;
        const int c = static_cast<int>((box.x0 - corvid::PLOT_LEFT) / slot);
        EXPECT_GE(box.x0, corvid::PLOT_LEFT + c * slot - 1e-9) << "inside its slot";
        EXPECT_LE(box.x1, corvid::PLOT_LEFT + (c + 1) * slot + 1e-9) << "inside its slot";
      }
    }
  }
}

TEST(ReportAxes, CountsStartAtZeroAndStacksGrowBothWays) {
  corvid::ChartState counts;
  fill(counts, 0, {{"Mon", 12}, {"Tue", 17}, {"Wed", 9}});
  const corvid::ReportAxes report;
  std::vector<std::string> labels = y_labels(draw(counts, corvid::GRAPH_BAR, &report));
  EXPECT_EQ(labels.front(), "0") << "counts from zero, not -100";
  EXPECT_EQ(labels.back(), "18");

  corvid::ChartState stacked;
  fill(stacked, 0, {{"Q1", 3}, {"Q2", 4}});
  fill(stacked, 1, {{"Q1", -2}, {"Q2", 1}});
  RecordingPen pen = draw(stacked, corvid::GRAPH_STACKED_BAR, &report);
  ASSERT_EQ(pen.boxes.size(), 4u);
  const double zero = y_of_label(pen, "0");
  // Q1: A up from zero, B down from zero; Q2: A up, B on top of A.
  EXPECT_NEAR(pen.boxes[0].y0, zero, 1e-9);
  EXPECT_GT(pen.boxes[0].y1, zero);
  EXPECT_NEAR(pen.boxes[1].y0, zero, 1e-9);
  EXPECT_LT(pen.boxes[1].y1, zero);
  EXPECT_NEAR(pen.boxes[3].y0, pen.boxes[2].y1, 1e-9);
  EXPECT_EQ(y_labels(pen).front(), "-2");
  EXPECT_EQ(y_labels(pen).back(), "5");
}

TEST(ReportAxes, DecimalsFollowTheStep) {
  const struct {
    double step;
    int digits;
  } cases[] = {{5, 0}, {100, 0}, {0.5, 1}, {2.5, 1}, {0.25, 2}, {0.001, 3}, {0.2, 1}, {1e-12, 9}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(corvid::step_digits(c.step), c.digits) << c.step;

  corvid::ChartState temperatures;
  fill(temperatures, 0, {{"Jun", 21.5}, {"Jul", 24.25}, {"Aug", 23.0}});
  const corvid::ReportAxes report;
  std::vector<std::string> labels = y_labels(draw(temperatures, corvid::GRAPH_LINE, &report));
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front(), "21.5");
  EXPECT_EQ(labels.back(), "24.5");
  // Digits given keep their count.
  corvid::ReportAxes given = report;
  given.y_digits_from_step = false;
  temperatures.settings.y_axis.digits = 3;
  EXPECT_EQ(y_labels(draw(temperatures, corvid::GRAPH_LINE, &given)).front(), "21.500");
}

TEST(ReportAxes, AxesEndOnTheDatasRoundEnds) {
  const struct {
    double min, max;
    bool round_ends;
    double lower, upper;
  } cases[] = {{2000, 2010, true, 2000, 2010},  {2000, 2010, false, 2000, 2012},
               {0.3, 9.7, true, 0, 10},         {-3000, 500, true, -3000, 500},
               {5, 5, true, 0, 10}};
  for (const auto& c : cases) {
    corvid::AxisScale axis = corvid::resolve_axis(c.min, c.max, corvid::AUTO_LOWER, corvid::AUTO_UPPER,
                                                  corvid::AUTO_SPACING, 6, false, c.round_ends);
    EXPECT_EQ(axis.lower, c.lower) << c.min << " to " << c.max;
    EXPECT_EQ(axis.upper, c.upper) << c.min << " to " << c.max << (c.round_ends ? " round" : "");
  }
}

TEST(ReportAxes, CrowdedLabelsThinnedToEveryNth) {
  const struct {
    double slot;
    size_t widest;
    int stride;
  } cases[] = {{0.5, 4, 1}, {0.4, 4, 1}, {0.3, 4, 2}, {0.12, 15, 13}, {0, 3, 1}};
  for (const auto& c : cases) EXPECT_EQ(corvid::label_stride(c.slot, c.widest, 0.1), c.stride) << c.slot;
  // Side by side, labels that would only touch are thinned: "01/01/2019"
  // and "06/01/2019" an inch apart read as one.
  const struct {
    double slot;
    size_t widest;
    int stride;
  } across[] = {{1.0, 10, 2}, {1.04, 10, 1}, {0.24, 2, 1}, {0.2, 2, 2}, {0.5, 4, 1}};
  for (const auto& c : across)
    EXPECT_EQ(corvid::side_by_side_stride(c.slot, c.widest, 0.1), c.stride) << c.slot << " " << c.widest;

  // Fifty long labels on six inches: every Nth, the first among them, and
  // none over another.
  corvid::ChartState state;
  static char names[50][16];
  std::vector<std::pair<const char*, double>> points;
  for (int i = 0; i < 50; ++i) {
    std::snprintf(names[i], sizeof names[i], "State %02d", i);
    points.push_back({names[i], 1.0 + i % 5});
  }
  fill(state, 0, points);
  const corvid::ReportAxes report;
  RecordingPen pen = draw(state, corvid::GRAPH_BAR, &report);
  std::vector<Label> shown;
  for (const Label& l : pen.labels)
    if (std::string(l.text).rfind("State ", 0) == 0) shown.push_back(l);
  ASSERT_GT(shown.size(), 1u);
  EXPECT_LT(shown.size(), 50u);
  EXPECT_EQ(shown.front().text, "State 00");
  for (size_t i = 1; i < shown.size(); ++i)
    EXPECT_GT(shown[i].x, shown[i - 1].x + static_cast<double>(shown[i - 1].text.size()) * pen.char_width() + 1e-9)
        << shown[i].text << " keeps room after " << shown[i - 1].text;
  corvid::ReportAxes all = report;
  all.thin_labels = false;
  RecordingPen unthinned = draw(state, corvid::GRAPH_BAR, &all);
  EXPECT_EQ(std::count_if(unthinned.labels.begin(), unthinned.labels.end(),
                          [](const Label& l) { return l.text.rfind("State ", 0) == 0; }),
            50);
}

}  // namespace

namespace {

// The X labels of an XY graph of dates from `from` to `to` (decimal years).
std::vector<std::string> date_labels(double from, double to) {
  corvid::ChartState state;
  corvid::DataSet& ds = state.data_sets[0];
  ds.kind = corvid::KIND_NUMERIC_NUMERIC;
  ds.count = 2;
  ds.points[0].x = from;
  ds.points[1].x = to;
  ds.points[0].y = 1;
  ds.points[1].y = 2;
  corvid::ReportAxes report;
  report.x_dates = true;
  RecordingPen pen;
  corvid::draw_xy_graph(corvid::ChartContext{pen,
                                             state,
                                             corvid::chart_types[corvid::GRAPH_XY],
                                             {corvid::AUTO_LOWER, corvid::AUTO_UPPER, corvid::AUTO_SPACING, 6},
                                             {corvid::AUTO_LOWER, corvid::AUTO_UPPER, corvid::AUTO_SPACING, 6},
                                             0,
                                             state.pie_last_angle,
                                             nullptr,
                                             nullptr,
                                             &report});
  std::vector<std::string> texts;
  for (const Label& l : pen.labels)
    if (std::fabs(l.y - (corvid::X_LABEL_TOP - pen.char_height())) < 1e-9 && !l.text.empty()) texts.push_back(l.text);
  return texts;
}

TEST(ReportAxes, DateAxesInTheUnitTheirSpanCallsFor) {
  // 2020-01-01 to 2020-03-31: months.
  EXPECT_EQ(date_labels(2020, 2020 + 90.0 / 366),
            (std::vector<std::string>{"Jan 2020", "Feb 2020", "Mar 2020", "Apr 2020"}));
  // A year and a half: quarters.
  EXPECT_EQ(date_labels(2020, 2021.5), (std::vector<std::string>{"Q1 2020", "Q2 2020", "Q3 2020", "Q4 2020",
                                                                  "Q1 2021", "Q2 2021", "Q3 2021"}));
  // Ten days: days.
  std::vector<std::string> days = date_labels(2021 + 3.0 / 365, 2021 + 12.0 / 365);
  ASSERT_FALSE(days.empty());
  EXPECT_EQ(days.front().substr(days.front().size() - 3), "Jan");
  // Ten years: whole years, as numbers.
  std::vector<std::string> years = date_labels(2000, 2010);
  ASSERT_FALSE(years.empty());
  EXPECT_EQ(years.front(), "2000");
  EXPECT_EQ(years.back(), "2010");
}

}  // namespace
