/*
 * Supports tests that carry a chart state through a command and check what came out. A test fills
 * a state, takes a snapshot by value, runs save or xtract with a typed name, then hands two
 * snapshots to expect_state_eq. Differences are reported through EXPECT macros, so one run lists
 * them all instead of stopping at the first. Numbers are compared exactly, with no tolerance.
 */
#include "tests/support/chart_snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "corvid/commands/save_command.h"
#include "corvid/commands/xtract_command.h"

namespace corvid_test {

ChartSnapshot snapshot(const corvid::ChartState& state) {
  ChartSnapshot s;
  s.settings = state.settings;
  // The size comes from the destination array, so state.data_sets must hold at least
  // DATA_SET_COUNT sets.
  std::memcpy(s.sets, state.data_sets, sizeof s.sets);
  return s;
}

void expect_axis_eq(const corvid::AxisSettings& want, const corvid::AxisSettings& got,
                    const std::string& what) {
  EXPECT_STREQ(got.title, want.title) << what;
  EXPECT_EQ(got.length, want.length) << what;
  EXPECT_EQ(got.lower, want.lower) << what;
  EXPECT_EQ(got.upper, want.upper) << what;
  EXPECT_EQ(got.spacing, want.spacing) << what;
  EXPECT_EQ(got.label_format, want.label_format) << what;
  EXPECT_EQ(got.digits, want.digits) << what;
}

void expect_state_eq(const ChartSnapshot& want, const ChartSnapshot& got, const std::string& what) {
  EXPECT_EQ(got.settings.graph_type, want.settings.graph_type) << what;
  EXPECT_STREQ(got.settings.graph_title, want.settings.graph_title) << what;
  expect_axis_eq(want.settings.x_axis, got.settings.x_axis, what + " x axis");
  expect_axis_eq(want.settings.y_axis, got.settings.y_axis, what + " y axis");
  EXPECT_EQ(got.settings.grid, want.settings.grid) << what;
  EXPECT_STREQ(got.settings.symbol_set, want.settings.symbol_set) << what;
  for (int i = 0; i < corvid::DATA_SET_COUNT; ++i) {
    const corvid::DataSet& w = want.sets[i];
    const corvid::DataSet& g = got.sets[i];
    std::string set = what + " set " + static_cast<char>('A' + i);
    EXPECT_EQ(g.count, w.count) << set;
    EXPECT_EQ(g.kind, w.kind) << set;
    EXPECT_EQ(g.representation, w.representation) << set;
    EXPECT_EQ(g.has_legend, w.has_legend) << set;
    EXPECT_STREQ(g.legend_title, w.legend_title) << set;
    // Bounded by both counts: with 3 points wanted and 2 got, points 0 and 1 are compared and the
    // count check above reports the rest.
    for (int p = 0; p < w.count && p < g.count; ++p) {
      // The wanted set's kind picks the field to compare, so x is ignored in a text set and the
      // label in a numeric one.
      if (w.kind == corvid::KIND_TEXT_NUMERIC) {
        EXPECT_STREQ(g.points[p].label, w.points[p].label) << set << " point " << p;
      } else {
        EXPECT_EQ(g.points[p].x, w.points[p].x) << set << " point " << p;
      }
      EXPECT_EQ(g.points[p].y, w.points[p].y) << set << " point " << p;
    }
  }
}


// Fields not assigned here keep what the state already held, such as has_legend of the second set,
// so the result depends on the state passed in.
void fill_every_field(corvid::ChartState& state) {
  corvid::ChartSettings& s = state.settings;
  s.graph_type = corvid::GRAPH_LINE;
  std::strcpy(s.graph_title, "Sales, all regions 1990 to 1999 !!");  // 34
  std::strcpy(s.x_axis.title, "Month of the year (Jan to Dec) abc");   // 34
  std::strcpy(s.y_axis.title, "Dollars, in thousands...");             // 24
  std::strcpy(s.symbol_set, "sym\\mine.sym");
  s.grid = corvid::GRID_VERTICAL;
  // Assigning the whole axis empties the title copied above, so the title has to be written again
  // afterwards.
  s.x_axis = {"", 7.25, -1.5, 1234.5678912, 0.125, corvid::FORMAT_PERCENT, 4};
  std::strcpy(s.x_axis.title, "Month of the year (Jan to Dec) abc");
  s.y_axis = {"", 0.5, corvid::AUTO_LOWER, 1e-20, corvid::AUTO_SPACING, corvid::FORMAT_CURRENCY, 0};
  std::strcpy(s.y_axis.title, "Dollars, in thousands...");

  corvid::DataSet* d = state.data_sets;
  d[0].kind = corvid::KIND_TEXT_NUMERIC;
  d[0].count = 3;
  d[0].representation = corvid::REP_LINES;
  d[0].has_legend = true;
  std::strcpy(d[0].legend_title, "North");
  d[0].points[0] = {"Jan", 0, 1000001};
  d[0].points[1] = {"", 0, 2.0 / 3.0};
  d[0].points[2] = {"a label of 20 chars!", 0, -12.5};

  d[1].kind = corvid::KIND_NUMERIC_NUMERIC;
  d[1].count = 100;
  d[1].representation = corvid::REP_SYMBOLS;
  // Values such as 3 * 1.1 have no exact binary form, so a digit lost in writing or reading shows
  // up in the exact comparison.
  for (int p = 0; p < 100; ++p) d[1].points[p] = {"", p * 1.1, std::sqrt(p) * 1e5};

  d[2].kind = corvid::KIND_NUMERIC_NUMERIC;
  d[2].count = 0;
  // With no points the comparison loop never runs; the legend fields are still compared.
  d[2].has_legend = true;
  std::strcpy(d[2].legend_title, "Empty, but with a title");

  d[3].kind = corvid::KIND_TEXT_NUMERIC;
  d[3].count = 1;
  d[3].has_legend = true;  // a legend whose title is empty
  d[3].points[0] = {" spaced ", 0, 0};

  d[4].kind = corvid::KIND_NUMERIC_NUMERIC;
  d[4].count = 2;
  d[4].representation = corvid::REP_LINES;
  d[4].points[0] = {"", -1e-7, 123456789};
  d[4].points[1] = {"", 0.0001, -1e300};
}


// The name and its Enter are supplied before the command runs.
Headless::Ended save(Headless& h, const std::string& typed) {
  h.keys(typed + "\r");
  return h.run(corvid::save_command);
}

Headless::Ended xtract(Headless& h, const std::string& typed) {
  h.keys(typed + "\r");
  return h.run(corvid::xtract_command);
}

}  // namespace corvid_test
