/*
 * Scripts keys into the main loop, or into the Delete command alone, and checks the chart state
 * together with the cells of the headless screen. Keys given to run_main_loop() start at the main
 * menu; a test that runs delete_command directly draws the main screen itself first. Where a
 * script runs out, the program is left waiting at a menu or question, which lets the tests read
 * its highlight and its text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "corvid/commands/delete_command.h"
#include "corvid/commands/main_loop.h"
#include "corvid/shell/console.h"
#include "corvid/shell/main_screen.h"
#include "corvid/state/chart_state.h"
#include "tests/support/headless_driver.h"

namespace {

using corvid::ATTR_REVERSE;
using corvid_test::Headless;

TEST(MainLoop, TypeSetsTheGraphTypeAndRedrawsItsField) {
  const struct {
    const char* keys;
    int16_t type;
    const char* shown;
  } cases[] = {
      {"tb", corvid::GRAPH_BAR, "Bar chart"},
      {"ts", corvid::GRAPH_STACKED_BAR, "Stacked Bar chart"},
      {"tl", corvid::GRAPH_LINE, "Line Graph"},
      {"TP", corvid::GRAPH_PIE, "Pie chart"},
      {"tpt\r", corvid::GRAPH_XY, "XY Graph"},
      {"tbtq", corvid::GRAPH_BAR, "Bar chart"},
  };
  // Enter after t takes XY Graph even when Pie was chosen a moment before, so the type menu does
  // not open on the current type. q in that menu keeps the type.
  for (const auto& c : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    h.keys(c.keys);
    h.run_main_loop();
    EXPECT_EQ(state.settings.graph_type, c.type) << c.keys;
    // All 26 cells are compared, blanks included, so the tail of a longer name shown before would
    // fail.
    EXPECT_EQ(h.text_at(5, 14, 26), std::string(c.shown) + std::string(26 - strlen(c.shown), ' '))
        << c.keys;
  }
}

TEST(MainLoop, TheMenuHighlightsTheLastCommand) {
  Headless h;
  h.keys("tq");  // Type, then Quit from the type menu
  h.run_main_loop();
  EXPECT_EQ(h.attr_at(20, 0), ATTR_REVERSE);
  EXPECT_EQ(h.trimmed_row(21), "Select the type of graph to create");

  Headless d;

  d.keys("dq");
  d.run_main_loop();
  EXPECT_EQ(d.attr_at(20, 48), ATTR_REVERSE);
  EXPECT_EQ(d.attr_at(20, 0), 0x07);
  EXPECT_EQ(d.trimmed_row(21), "Reset graph parameters");
}

std::string set_field(Headless& h, int set) {
  std::string s = h.text_at(13 + set, 14, 60);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Changes the state alone, not the screen. The y of slot i is i + 1, so 12 points leave 12 in slot
// 11; a null legend means the set has none.
void fill(corvid::ChartState& state, int set, int count, int16_t kind, const char* legend) {
  state.data_sets[set].count = static_cast<int16_t>(count);
  state.data_sets[set].kind = kind;
  state.data_sets[set].representation = corvid::REP_LINES;
  state.data_sets[set].has_legend = legend != nullptr;
  if (legend) std::strcpy(state.data_sets[set].legend_title, legend);
  for (int i = 0; i < count; ++i) state.data_sets[set].points[i].y = i + 1;
}

TEST(MainLoop, DeleteOneSetKeepsItsKindAndSlots) {
  Headless run;
  corvid::ChartState& state = run.state;
  corvid::draw_main_screen(state);
  fill(state, 1, 12, corvid::KIND_NUMERIC_NUMERIC, "Sales");
  fill(state, 2, 5, corvid::KIND_TEXT_NUMERIC, "Other");
  corvid::show_setting(state, 1);
  run.keys("b");
  EXPECT_EQ(run.run(corvid::delete_command), Headless::Ended::Quit);
  const corvid::DataSet& b = state.data_sets[1];
  EXPECT_EQ(b.count, 0);
  EXPECT_EQ(b.representation, corvid::REP_BOTH);
  EXPECT_FALSE(b.has_legend);
  EXPECT_EQ(b.kind, corvid::KIND_NUMERIC_NUMERIC);
  // Deleting sets the count to zero and leaves the points in their slots.
  EXPECT_EQ(b.points[11].y, 12);
  EXPECT_EQ(set_field(run, 1), "Number of points = 0");
  // Set C is untouched.
  EXPECT_EQ(state.data_sets[2].count, 5);
  EXPECT_TRUE(state.data_sets[2].has_legend);
}

TEST(MainLoop, DeleteGraphRestoresEveryDefaultAndRedraws) {
  Headless g;
  corvid::ChartState& state = g.state;
  // Each setting checked below first gets a value other than its default, and each set a legend,
  // so a reset that skipped one would show.
  for (int s = 0; s < 5; ++s) fill(state, s, 3, corvid::KIND_TEXT_NUMERIC, "L");
  std::strcpy(state.settings.graph_title, "Title");
  state.settings.x_axis.length = 9;
  state.settings.y_axis.lower = 1;
  state.settings.grid = corvid::GRID_BOTH;
  state.settings.symbol_set[0] = '\0';

  state.settings.graph_type = corvid::GRAPH_PIE;
  corvid::draw_main_screen(state);
  g.keys("g");
  EXPECT_EQ(g.run(corvid::delete_command), Headless::Ended::Quit);
  EXPECT_EQ(state.settings.graph_type, corvid::GRAPH_XY);
  EXPECT_STREQ(state.settings.graph_title, "");
  EXPECT_EQ(state.settings.x_axis.length, 6.0);
  EXPECT_EQ(state.settings.y_axis.lower, corvid::AUTO_LOWER);
  EXPECT_EQ(state.settings.grid, corvid::GRID_NEITHER);
  EXPECT_STREQ(state.settings.symbol_set, "set1.sym");
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(state.data_sets[s].count, 0);
    EXPECT_EQ(state.data_sets[s].representation, corvid::REP_BOTH);
    EXPECT_FALSE(state.data_sets[s].has_legend);
    EXPECT_EQ(set_field(g, s), "Number of points = 0");
  }
  // The ninth cell must be blank: "Pie chart" fills nine cells and "XY Graph" eight, so a redraw
  // without padding would leave a t behind.
  EXPECT_EQ(g.text_at(5, 14, 9), "XY Graph ");
  EXPECT_EQ(g.text_at(8, 17, 5), "6.00 ");
}

TEST(MainLoop, QuitAsksAndOnlyYesEnds) {
  const struct {
    const char* what;
    std::vector<platform::KeyEvent> keys;
    bool ends;
  } cases[] = {
      {"y", platform::keys_of_text("qy"), true},
      {"Y", platform::keys_of_text("qY"), true},
      {"n", platform::keys_of_text("qn"), false},
      {"Enter", platform::keys_of_text("q\r"), false},
      {"Escape", {platform::key_of_char('q'), platform::KEY_EVENT_ESC}, false},
  };
  for (const auto& c : cases) {
    Headless h;
    // The keys are pushed as events because Escape has no letter in a script's text. Enter and
    // Escape both count as no.
    h.host().push(c.keys);
    Headless::Ended ended = h.run_main_loop();
    if (c.ends) {
      EXPECT_EQ(ended, Headless::Ended::Quit) << c.what;
      // A confirmed quit leaves a blank screen with the cursor in its first cell.
      for (int r = 0; r < 25; ++r) EXPECT_EQ(h.trimmed_row(r), "") << c.what;
      EXPECT_EQ(h.screen().cursor_row(), 0);
      EXPECT_EQ(h.screen().cursor_col(), 0);
    } else {
      EXPECT_EQ(ended, Headless::Ended::ScriptEnded) << c.what;
      // Back in the main menu, with "Quit" highlighted.
      EXPECT_EQ(h.attr_at(20, 56), ATTR_REVERSE) << c.what;
      EXPECT_EQ(h.trimmed_row(21), "Return to DOS") << c.what;
    }
  }
}

TEST(MainLoop, QuitQuestionStandsOnRow20) {
  Headless h;
  h.keys("q");
  h.run_main_loop();
  // The row is taken untrimmed so that the two blanks after the question are checked too.
  EXPECT_EQ(h.row(20).substr(0, 15), "Are you sure?  ");
  EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT);
  EXPECT_EQ(h.trimmed_row(21), "");
}

}  // namespace
