/*
 * Checks the steps that turn data into an axis. data_range finds the ends of the data, nice_step
 * picks a round spacing for a width, resolve_axis combines the ends with the user's settings into
 * bounds, spacing and inches per unit, and tick_count says how many intervals to label. The tables
 * hold expected results worked out by hand, and much of their weight is on empty, reversed,
 * infinite and zero-width ranges, which must still give a usable axis.
 */
#include "corvid/charts/axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "corvid/state/chart_state.h"

namespace corvid {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

class AxisScaleTest : public ::testing::Test {
 protected:
  ChartState state;  // as at program start, for each test

  // Overwrites a set from its first slot and leaves count equal to the number of points given,
  // which must fit in ds.points. Slots past count keep their old contents.
  void fill(int set, int16_t kind, std::initializer_list<std::pair<double, double>> points) {
    DataSet& ds = state.data_sets[set];
    ds.kind = kind;
    ds.count = 0;
    for (auto [x, y] : points) {
      ds.points[ds.count].x = x;
      ds.points[ds.count].y = y;
      ++ds.count;
    }
  }
};

TEST_F(AxisScaleTest, DataRangeTakesOnlySetsOfTheKindWithPoints) {
  fill(0, KIND_NUMERIC_NUMERIC, {{3, 50}, {10, -7}});
  fill(1, KIND_TEXT_NUMERIC, {{-100, 900}});  // another kind: ignored
  fill(2, KIND_NUMERIC_NUMERIC, {{6, 250}});
  fill(3, KIND_NUMERIC_NUMERIC, {{-500, -500}});
  state.data_sets[3].count = 0;  // emptied: its slots no longer count

  DataRange x = data_range(state.data_sets, KIND_NUMERIC_NUMERIC, Coordinate::X);
  DataRange y = data_range(state.data_sets, KIND_NUMERIC_NUMERIC, Coordinate::Y);
  EXPECT_EQ(x.min, 3);
  EXPECT_EQ(x.max, 10);
  EXPECT_EQ(y.min, -7);
  EXPECT_EQ(y.max, 250);

  // A single point gives equal ends. This is the range without width that resolve_axis has to
  // widen later.
  DataRange text = data_range(state.data_sets, KIND_TEXT_NUMERIC, Coordinate::Y);
  EXPECT_EQ(text.min, 900);
  EXPECT_EQ(text.max, 900);
}

TEST_F(AxisScaleTest, DataRangeWithoutPointsGivesTheStartValues) {
  fill(0, KIND_TEXT_NUMERIC, {{1, 1}});
  DataRange r = data_range(state.data_sets, KIND_NUMERIC_NUMERIC, Coordinate::X);
  // The start values are reversed, min above max, so the first finite value replaces both. An
  // untouched pair therefore shows that no point counted; the "no data" case below passes the same
  // pair to resolve_axis.
  EXPECT_EQ(r.min, 9.9e30);
  EXPECT_EQ(r.max, -9.9e30);
}

TEST_F(AxisScaleTest, DataRangeLeavesOutValuesThatAreNotFinite) {
  // "1e999" in a data file reads as infinity.
  fill(0, KIND_NUMERIC_NUMERIC, {{INF, -INF}, {2, 4}, {-INF, 8}});
  DataRange x = data_range(state.data_sets, KIND_NUMERIC_NUMERIC, Coordinate::X);
  // Each coordinate is judged by itself: the third point has an infinite x, yet its y of 8 is
  // still the maximum.
  DataRange y = data_range(state.data_sets, KIND_NUMERIC_NUMERIC, Coordinate::Y);
  EXPECT_EQ(x.min, 2);
  EXPECT_EQ(x.max, 2);
  EXPECT_EQ(y.min, 4);
  EXPECT_EQ(y.max, 8);
}

TEST(NiceStep, GivesFiveToTenIntervals) {
  struct Case {
    double range, step;
  } cases[] = {{7, 1},  {250, 50}, {0.075, 0.01}, {1, 0.2}, {0.5, 0.1},
               {13, 2}, {59, 10},  {2.5, 0.5},    {2, 0.4}, {1e-6, 2e-7}};
  // A width of 13 gives 2, for 6.5 intervals, because 5 would give only 2.6. A width of 2 gives
  // 0.4, exactly five intervals.
  for (const Case& c : cases) {
    double step = nice_step(0, c.range);
    // The tolerance grows with the step, since the steps run from 2e-7 to 50 and one fixed
    // tolerance would not suit both ends.
    EXPECT_NEAR(step, c.step, c.step * 1e-12) << "range " << c.range;
    // The small addition keeps a quotient that rounding left a hair below 5 from being truncated
    // to 4.
    int intervals = static_cast<int>(c.range / step + 1e-9);
    EXPECT_GE(intervals, 5) << "range " << c.range;
    EXPECT_LE(intervals, 10) << "range " << c.range;
  }
  EXPECT_NEAR(nice_step(100, 107), 1, 1e-12);  // only the width counts
}

TEST(NiceStep, RangeWithoutWidthStillGivesAPositiveStep) {
  // Covers no width, reversed ends, infinity and NaN. The last, 5e-324, is the smallest positive
  // double: a fifth of it rounds to 0, so a plain division would give no step.
  for (auto [lo, up] : {std::pair{0.0, 0.0}, {5.0, 3.0}, {0.0, INF}, {NAN, 1.0}, {0.0, 5e-324}}) {
    double step = nice_step(lo, up);
    EXPECT_GT(step, 0) << lo << " " << up;
    EXPECT_TRUE(std::isfinite(step)) << lo << " " << up;
  }
}

// One row of the tables: the data's ends, the three settings, then the expected bounds and
// spacing. The scale has no column because it follows from the length and the bounds.
struct ResolveCase {
  const char* name;
  double min, max;
  double lower_setting, upper_setting, spacing_setting;
  // Asks for one more spacing below an automatic lower bound, so the smallest bar keeps some
  // height: data from 3 by 1 starts at 2. A typed lower bound is not moved.
  bool extra_step_below;
  double lower, upper, spacing;
};

void expect_resolves(const ResolveCase& c, double length = 6.0) {
  AxisScale a = resolve_axis(c.min, c.max, c.lower_setting, c.upper_setting, c.spacing_setting,
                             length, c.extra_step_below);
  EXPECT_NEAR(a.spacing, c.spacing, 1e-12) << c.name;
  EXPECT_NEAR(a.lower, c.lower, 1e-12) << c.name;
  EXPECT_NEAR(a.upper, c.upper, 1e-12) << c.name;
  // The sign matters here: bounds of 10 and 0 on 6 inches give -0.6.
  EXPECT_DOUBLE_EQ(a.scale, length / (a.upper - a.lower)) << c.name;
}

constexpr double AL = AUTO_LOWER, AU = AUTO_UPPER, AS = AUTO_SPACING;

TEST(ResolveAxis, AutomaticBoundsAndSpacing) {
  // An automatic lower bound is the multiple of the spacing at or below the minimum; the upper is
  // the next multiple strictly above the maximum, so 10 by 1 gives 11. A single value v is first
  // widened by its own size: 5 becomes 0 to 10, the spacing 2 and the top 12.
  const ResolveCase cases[] = {
      {"3..10 XY", 3, 10, AL, AU, AS, false, 3, 11, 1},
      {"3..10 value axis", 3, 10, AL, AU, AS, true, 2, 11, 1},
      {"0..250 XY", 0, 250, AL, AU, AS, false, 0, 300, 50},
      {"0..250 value axis", 0, 250, AL, AU, AS, true, -50, 300, 50},
      {"0.012..0.087 XY", 0.012, 0.087, AL, AU, AS, false, 0.01, 0.09, 0.01},
      {"0.012..0.087 value axis", 0.012, 0.087, AL, AU, AS, true, 0, 0.09, 0.01},
      {"-42..17 XY", -42, 17, AL, AU, AS, false, -50, 20, 10},
      {"-42..17 value axis", -42, 17, AL, AU, AS, true, -60, 20, 10},
      {"one value 5 XY", 5, 5, AL, AU, AS, false, 0, 12, 2},
      {"one value 5 value axis", 5, 5, AL, AU, AS, true, -2, 12, 2},
      {"one value -3 XY", -3, -3, AL, AU, AS, false, -6, 1, 1},
      {"one value -3 value axis", -3, -3, AL, AU, AS, true, -7, 1, 1},
  };
  for (const ResolveCase& c : cases) expect_resolves(c);
}

TEST(ResolveAxis, TypedSettings) {
  // Typed bounds are kept exactly and only the automatic side is rounded. With lower 0 and data up
  // to 13 the width is 13, the spacing 2 and the top 14; the data's own width of 1 would have
  // given 0.2.
  const ResolveCase cases[] = {
      // The spacing comes from the range after the typed bound replaced the data's.
      {"lower 0, data 12..13", 12, 13, 0, AU, AS, false, 0, 14, 2},
      {"lower 0 kept on a value axis", 12, 13, 0, AU, AS, true, 0, 14, 2},
      {"spacing 0 is automatic", 3, 10, AL, AU, 0, false, 3, 11, 1},
      {"negative spacing is automatic", 3, 10, AL, AU, -4, false, 3, 11, 1},
      {"spacing 3 over 0..10", 1, 9, 0, 10, 3, false, 0, 10, 3},
      {"typed upper only", 3, 10, AL, 20, AS, false, 2, 20, 2},
      {"typed spacing moves the automatic bounds", 3, 10, AL, AU, 4, false, 0, 12, 4},
      // With a typed spacing no step has to be found, so a range without
      // width still gets its bounds from the spacing.
      {"all values 0, typed spacing", 0, 0, AL, AU, 1, false, 0, 1, 1},
      {"all values 0, typed spacing, value axis", 0, 0, AL, AU, 1, true, -1, 1, 1},
      {"typed lower at the data maximum, typed spacing", 1, 5, 5, AU, 1, false, 5, 6, 1},
      {"typed upper at the data minimum, typed spacing, value axis", 0, 5, AL, 0, 1, true, -1, 0,
       1},
  };
  for (const ResolveCase& c : cases) expect_resolves(c);
}

// Ranges that leave no width, and numbers that are not finite: the axis must
// still have a positive spacing and two different, finite bounds.
TEST(ResolveAxis, FallbacksForRangesWithoutWidth) {
  // When a typed bound leaves no room for the data, the other end is set at a distance of the
  // bound's own size, or 1 for a bound of 0: lower 10 gives 10 to 20, spacing 2, top 22. An
  // infinite end takes the value of the finite one, so 3 and infinity act as the single value 3.
  // If neither end is usable, or widening overflows, the result is that of all zeros.
  const ResolveCase cases[] = {
      {"all values 0: 1 either side", 0, 0, AL, AU, AS, false, -1.2, 1.2, 0.4},
      {"all values 0, value axis", 0, 0, AL, AU, AS, true, -1.6, 1.2, 0.4},
      {"equal typed bounds act as one value", 1, 9, 5, 5, AS, false, 0, 12, 2},
      {"equal typed bounds with typed spacing", 1, 9, 5, 5, 1, false, 0, 11, 1},
      {"equal typed bounds at 0", 1, 9, 0, 0, AS, false, -1.2, 1.2, 0.4},
      {"typed lower above all data", 1, 5, 10, AU, AS, false, 10, 22, 2},
      {"typed lower above all data, typed spacing", 1, 5, 10, AU, 1, false, 10, 21, 1},
      {"typed lower at the data maximum", 1, 5, 5, AU, AS, false, 5, 11, 1},
      {"typed lower 0 above negative data", -9, -2, 0, AU, AS, false, 0, 1.2, 0.2},
      {"typed upper below all data", 1, 5, AL, -4, AS, false, -8, -4, 0.5},
      {"typed upper 0 at the data minimum", 0, 5, AL, 0, AS, false, -1, 0, 0.2},
      {"reversed typed bounds keep their order", 1, 5, 10, 0, AS, false, 10, 0, 2},
      {"reversed typed bounds, typed spacing", 1, 5, 10, 0, 20, false, 10, 0, 20},
      {"infinite data end", 3, INF, AL, AU, AS, false, 0, 7, 1},
      {"both ends infinite", -INF, INF, AL, AU, AS, false, -1.2, 1.2, 0.4},
      {"typed bound read as infinity is automatic", 3, 10, INF, -INF, INF, false, 3, 11, 1},
      {"one huge value overflows when widened", 1e308, 1e308, AL, AU, AS, false, -1.2, 1.2, 0.4},
      {"no data: the start values", 9.9e30, -9.9e30, AL, AU, AS, false, -1.2, 1.2, 0.4},
  };
  for (const ResolveCase& c : cases) {
    expect_resolves(c);
    AxisScale a = resolve_axis(c.min, c.max, c.lower_setting, c.upper_setting, c.spacing_setting,
                               6.0, c.extra_step_below);
    // Tested against 0 rather than for being positive, since reversed bounds rightly give a
    // negative scale.
    EXPECT_TRUE(std::isfinite(a.scale) && a.scale != 0) << c.name;
  }
}

TEST(ResolveAxis, WritesNothingBackToTheSettings) {
  ChartState state;
  state.settings.x_axis.lower = 4;
  resolve_axis(1, 9, state.settings.x_axis.lower, state.settings.x_axis.upper, state.settings.x_axis.spacing, 6,
               false);
  // If a resolved number replaced an automatic marker, the next call would take it for a typed
  // setting and stop following the data.
  EXPECT_EQ(state.settings.x_axis.lower, 4);
  EXPECT_EQ(state.settings.x_axis.upper, AUTO_UPPER);
  EXPECT_EQ(state.settings.x_axis.spacing, AUTO_SPACING);
}

TEST(TickCount, CountsIntervalsWithATolerance) {
  // The count is of intervals, so labels number one more: 0 still means one label and -1 means
  // none. From 10 to 0 by 20 the quotient -0.5 truncates to 0; by 2 it is -5, which is held at -1.
  // A zero spacing divides to infinity and gives the limit, while 0 / 0 counts as 0.
  struct Case {
    double lower, upper, spacing;
    int n;
  } cases[] = {
      {0, 0.3, 0.1, 3},                 // 0.3 / 0.1 is just below 3 in doubles
      {3, 11, 1, 8},                    // 9 labels
      {2, 11, 1, 9},                    // 10 labels
      {0, 10, 3, 3},                    // labels 0, 3, 6, 9
      {10, 0, 20, 0},                   // reversed: the lower label alone
      {10, 0, 2, -1},                   // reversed further: no label
      {0, 10, 1e-9, TICK_COUNT_LIMIT},  // more than 16 bits hold
      {0, 1, 0, TICK_COUNT_LIMIT},
      {0, 0, 0, 0},  // 0 / 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(tick_count(AxisScale{c.lower, c.upper, c.spacing, 1}), c.n)
        << c.lower << " " << c.upper << " " << c.spacing;
}

}  // namespace
}  // namespace corvid
