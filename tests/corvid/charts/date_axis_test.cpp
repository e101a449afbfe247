// A report's X axis of dates: its ticks on the calendar's boundaries, every
// label centred on its tick, and the vertical grid lines on the ticks, not
// every spacing of decimal years.
#include "corvid/charts/date_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "corvid/charts/axis_scale.h"
#include "corvid/charts/chart_types.h"
#include "corvid/charts/plot_layout.h"
#include "corvid/charts/report_axes.h"
#include "corvid/charts/xy_graph.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace {

constexpr double X_LENGTH = 6, Y_LENGTH = 6;

// The X axis's ticks (a draw from the axis down to the tick's end), the
// vertical grid lines (a move to the axis and a draw to the frame's top)
// and the labels under the X axis, centred where they are drawn.
class AxisPen : public corvid::Pen {
 public:
  AxisPen() : Pen(corvid::TARGET_FILE, 0.1, 0.1) {}
  void plot_pen(double x, double y, int16_t pen) override {
    const double top = corvid::PLOT_BOTTOM + Y_LENGTH;
    // The frame's right side, which its top follows, is no grid line.
    if (pen == corvid::PEN_DRAW && y == top && last_y_ == top && x == corvid::PLOT_LEFT && !grid.empty()) grid.pop_back();
    if (pen == corvid::PEN_DRAW && x == last_x_) {
      if (last_y_ == corvid::PLOT_BOTTOM && y == corvid::X_TICK_END) ticks.push_back(x);
      if (last_y_ == corvid::PLOT_BOTTOM && y == top && last_was_move_)
        grid.push_back(x);
    }
    last_x_ = x, last_y_ = y, last_was_move_ = pen == corvid::PEN_MOVE;
  }
  void plot_text(double x, double y, double, const char* text) override {
    if (std::fabs(y - (corvid::X_LABEL_TOP - char_height())) < 1e-9 && *text)
      labels.push_back({x + std::string(text).size() * char_width() / 2, text});
  }
  void plot_symbol(double, double, int16_t) override {}

  struct Label {
    double centre;
    std::string text;
  };
  std::vector<double> ticks, grid;
  std::vector<Label> labels;

 private:
  double last_x_ = NAN, last_y_ = NAN;
  bool last_was_move_ = false;
};

struct Drawn {
  AxisPen pen;
  corvid::AxisScale scale;  // the X axis the graph resolved
};

// An XY graph of two points from `from` to `to` (decimal years), grid
// lines both ways, the X lower bound as given (AUTO_LOWER for automatic).
void draw(double from, double to, double x_lower, Drawn* out) {
  corvid::ChartState state;
  state.settings.grid = corvid::GRID_BOTH;
  corvid::DataSet& ds = state.data_sets[0];
  ds.kind = corvid::KIND_NUMERIC_NUMERIC;
  ds.count = 2;
  ds.points[0] = {"", from, 1};
  ds.points[1] = {"", to, 2};
  corvid::ReportAxes report;
  report.x_dates = true;
  corvid::draw_xy_graph(corvid::ChartContext{out->pen,
                                             state,
                                             corvid::chart_types[corvid::GRAPH_XY],
                                             {x_lower, corvid::AUTO_UPPER, corvid::AUTO_SPACING, X_LENGTH},
                                             {corvid::AUTO_LOWER, corvid::AUTO_UPPER, corvid::AUTO_SPACING, Y_LENGTH},
                                             0,
                                             state.pie_last_angle,
                                             nullptr,
                                             nullptr,
                                             &report});
  out->scale = corvid::resolve_axis(from, to, x_lower, corvid::AUTO_UPPER, corvid::AUTO_SPACING, X_LENGTH, false,
                                    report.round_ends);
}

double years_at(const corvid::AxisScale& scale, double x) {
  return (x - corvid::PLOT_LEFT) / scale.scale + scale.lower;
}

// The first instant of a day of a year, counted from 0, as a decimal year.
double day_of(int year, int day) {
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year + day / (leap ? 366.0 : 365.0);
}

TEST(DateAxis, TicksLabelsAndGridOnTheCalendar) {
  const struct Case {
    const char* what;
    double from, to, x_lower;
    std::vector<std::string> labels;  // all of them, none thinned
    std::vector<double> ticks;        // the boundaries, in decimal years
  } cases[] = {
      {"three months: month starts, of 31, 29 and 31 days",
       day_of(2020, 0), day_of(2020, 90), corvid::AUTO_LOWER,
       {"Jan 2020", "Feb 2020", "Mar 2020", "Apr 2020"},
       {day_of(2020, 0), day_of(2020, 31), day_of(2020, 60), day_of(2020, 91)}},
      {"a year and a half: quarter starts",
       2021, day_of(2022, 180), corvid::AUTO_LOWER,
       {"Q1 2021", "Q2 2021", "Q3 2021", "Q4 2021", "Q1 2022", "Q2 2022", "Q3 2022"},
       {2021, day_of(2021, 90), day_of(2021, 181), day_of(2021, 273), 2022, day_of(2022, 90), day_of(2022, 181)}},
      {"a week: day starts",
       day_of(2021, 3), day_of(2021, 9), corvid::AUTO_LOWER,
       {"4 Jan", "5 Jan", "6 Jan", "7 Jan", "8 Jan", "9 Jan", "10 Jan"},
       {day_of(2021, 3), day_of(2021, 4), day_of(2021, 5), day_of(2021, 6), day_of(2021, 7), day_of(2021, 8),
        day_of(2021, 9)}},
      {"thirty years: every fifth year start",
       1990, 2020, corvid::AUTO_LOWER,
       {"1990", "1995", "2000", "2005", "2010", "2015", "2020"},
       {1990, 1995, 2000, 2005, 2010, 2015, 2020}},
      {"ten years from a bound typed mid-year: the year starts after it",
       day_of(2000, 183), day_of(2010, 50), day_of(2000, 183),
       {"2001", "2002", "2003", "2004", "2005", "2006", "2007", "2008", "2009", "2010", "2011"},
       {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawn d;
    draw(c.from, c.to, c.x_lower, &d);
    ASSERT_EQ(d.pen.ticks.size(), c.ticks.size());
    for (size_t i = 0; i < c.ticks.size(); ++i)
      EXPECT_NEAR(years_at(d.scale, d.pen.ticks[i]), c.ticks[i], 1e-9) << "tick " << i;
    ASSERT_EQ(d.pen.labels.size(), c.labels.size());
    for (size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(d.pen.labels[i].text, c.labels[i]);
      EXPECT_NEAR(d.pen.labels[i].centre, d.pen.ticks[i], 1e-9) << c.labels[i] << " sits on its tick";
    }
    EXPECT_EQ(d.pen.grid, d.pen.ticks) << "a vertical grid line on every tick, and none between";
  }
}

TEST(DateAxis, ThinnedLabelsStillSitOnTheirTicks) {
  // Six weeks of days on six inches crowd: every Nth day is labelled, each
  // on its own day's tick, and every day keeps its tick and grid line.
  Drawn d;
  draw(day_of(2021, 0), day_of(2021, 45), corvid::AUTO_LOWER, &d);
  ASSERT_GT(d.pen.ticks.size(), d.pen.labels.size());
  ASSERT_GT(d.pen.labels.size(), 1u);
  for (const AxisPen::Label& l : d.pen.labels) {
    bool on_tick = false;
    for (double t : d.pen.ticks) on_tick = on_tick || std::fabs(t - l.centre) < 1e-9;
    EXPECT_TRUE(on_tick) << l.text;
  }
  EXPECT_EQ(d.pen.grid, d.pen.ticks);
}

TEST(DateAxis, AutomaticYearsTickAsTheValueAxisDid) {
  // Bounds the automatic scale puts on whole spacings: the ticks are the
  // value axis's, i spacings from the lower bound, to the last bit.
  corvid::AxisSettings axis{};
  axis.label_format = corvid::FORMAT_FIXED;
  const corvid::AxisScale scale = corvid::resolve_axis(1990, 2020, corvid::AUTO_LOWER, corvid::AUTO_UPPER, 5, 6,
                                                       false, true);
  const corvid::DateTicks t = corvid::date_axis_ticks(axis, scale, true);
  ASSERT_EQ(t.ticks.size(), 7u);
  const double s = scale.spacing * scale.scale;
  for (size_t i = 0; i < t.ticks.size(); ++i) EXPECT_EQ(t.ticks[i].x, static_cast<double>(i) * s + corvid::PLOT_LEFT);
  EXPECT_EQ(t.slot, s);
  // Reversed years are drawn as the numbers they are.
  const corvid::AxisScale reversed = corvid::resolve_axis(1990, 2020, 2020, 1990, corvid::AUTO_SPACING, 6, false);
  EXPECT_TRUE(corvid::date_axis_ticks(axis, reversed, true).ticks.empty());
}

}  // namespace
