// The bar charts and the pie on the screen back end: what lands on the
// 640 x 200 page, read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvid/charts/pie_chart.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/commands/view_command.h"
#include "corvid/output/screen_pen.h"
#include "corvid/output/raster.h"
#include "corvid/state/chart_state.h"
#include "tests/support/headless_driver.h"
#include "tests/support/page_png.h"

namespace {

using corvid_test::Headless;

const platform::GraphicsPage& page() { return corvid::raster_page(); }

void fill_set(corvid::ChartState& state, int set, int count, double value) {
  corvid::DataSet& ds = state.data_sets[set];
  ds.kind = corvid::KIND_TEXT_NUMERIC;
  ds.count = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    corvid::copy_text(ds.points[i].label, sizeof ds.points[i].label,
                      ("C" + std::to_string(i)).c_str());
    ds.points[i].y = value;
  }
}

// As View draws: a blank page, the screen device, 5 x 4 inches or a 3-inch pie.
void view_chart(corvid::ChartState& state) {
  corvid::raster_page().clear();
  corvid::ScreenPen pen;
  corvid::draw_chart(pen, state, 5.0, 4.0, 3.0);
}

bool glyph_at(int x, int y, char ch) {
  for (int i = 0; i < page().mark_count; ++i)
    if (page().marks[i].x == x && page().marks[i].y == y && page().marks[i].ch == ch) return true;
  return false;
}

TEST(ChartsOnScreen, TwentyFiveCategoriesGiveBarsOneColumnWide) {
  // Every value 5: axis -2 to 12, bars from row 154 (1.25 inch) up to row 82
  // (3.25 inch). Bar c starts and ends at (c x 0.2 + 1.6) x 85 = 136 + 17c.
  Headless h;
  corvid::ChartState& state = h.state;
  state.settings.graph_type = corvid::GRAPH_BAR;
  fill_set(state, 0, 25, 5);
  view_chart(state);
  for (int c : {0, 12, 24}) {
    int column = 136 + 17 * c;
    for (int row = 84; row <= 152; ++row) {
      EXPECT_TRUE(page().get(column, row)) << c << " at row " << row;
      EXPECT_FALSE(page().get(column - 1, row)) << c << " at row " << row;
      EXPECT_FALSE(page().get(column + 1, row)) << c << " at row " << row;
    }
    EXPECT_FALSE(page().get(column, 80)) << c;
  }
  if (HasFailure()) corvid_test::save_page_for_failure(page(), "bars_one_column");
}

TEST(ChartsOnScreen, AFirstStackedValueFarBelowTheLowerBoundRunsOffThePage) {
  // User bounds 0 to 10: the segment of -1000 reaches 398 inches below the
  // page; the page keeps what falls on it, both sides down to the last row.
  Headless h;
  corvid::ChartState& state = h.state;
  state.settings.graph_type = corvid::GRAPH_STACKED_BAR;
  state.settings.y_axis.lower = 0;
  state.settings.y_axis.upper = 10;
  fill_set(state, 0, 1, -1000);
  fill_set(state, 1, 1, 3);
  view_chart(state);
  for (int row : {160, 199}) {
    EXPECT_TRUE(page().get(136, row)) << row;  // x 1.6
    EXPECT_TRUE(page().get(544, row)) << row;  // x 6.4
  }
  if (HasFailure()) corvid_test::save_page_for_failure(page(), "stacked_off_page");
}

TEST(ChartsOnScreen, PieStandsAroundTheScreenCentreWithItsTitleAbove) {
  // Centre (3.7588, 2.7639 - 3 x 0.22) inches: pixel row 123; the first
  // radius runs along it to the right for 1.5 inches (127 pixels).
  Headless h;
  corvid::ChartState& state = h.state;
  state.settings.graph_type = corvid::GRAPH_PIE;
  corvid::copy_text(state.settings.graph_title, sizeof state.settings.graph_title, "Pie");
  state.pie_last_angle = 0;
  fill_set(state, 0, 3, 1);
  state.data_sets[0].points[2].y = 2;
  view_chart(state);
  for (int column = 330; column <= 440; ++column) {
    EXPECT_TRUE(page().get(column, 123)) << column;
    EXPECT_FALSE(page().get(column, 121)) << column;
    EXPECT_FALSE(page().get(column, 125)) << column;
  }
  // The title's anchor: x = (3.7588 - 3 x 0.094 / 2) x 85, baseline row 26.
  EXPECT_TRUE(glyph_at(308, 20, 'P'));
  EXPECT_TRUE(glyph_at(316, 20, 'i'));
  EXPECT_EQ(h.host().key_waits(), 0);
  if (HasFailure()) corvid_test::save_page_for_failure(page(), "pie_on_screen");
}

TEST(ChartsOnScreen, EmptySetAShowsItsTextsOnThePageAndWaits) {
  Headless h;
  corvid::ChartState& state = h.state;
  state.settings.graph_type = corvid::GRAPH_PIE;
  h.keys("x");
  EXPECT_EQ(h.run(view_chart), Headless::Ended::Quit);
  EXPECT_EQ(h.host().key_waits(), 1);
  // (0, 5.0) and (0, 4.5) inches: baselines on rows 19 and 37.
  EXPECT_TRUE(glyph_at(0, 13, 'N'));
  EXPECT_TRUE(glyph_at(0, 31, 'P'));
}

TEST(ChartsOnScreen, ViewOfAPieTakesOneKeyAndOfAnEmptySetATwo) {
  for (int points : {3, 0}) {
    Headless h;
    corvid::ChartState& state = h.state;
    state.settings.graph_type = corvid::GRAPH_PIE;
    fill_set(state, 0, points, 1);
    fill_set(state, 1, 2, 5);  // set B never makes a pie
    h.keys("xy");
    EXPECT_EQ(h.run(corvid::view_command), Headless::Ended::Quit) << points;
    EXPECT_EQ(h.host().key_waits(), points ? 1 : 2) << points;
    EXPECT_EQ(h.host().keys_left(), points ? 1u : 0u) << points;
  }
}

}  // namespace
