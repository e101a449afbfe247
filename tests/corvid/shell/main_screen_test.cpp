/*
 * Checks the screen of current chart settings cell by cell, first as the main loop draws it and
 * then as single fields are redrawn. A field test draws the whole screen, changes the ChartState
 * held by the Headless and calls show_setting with a field number, so the changed value reaches
 * the screen through that last call. Fields 0 to 4 are the data sets, 5 to 12 the axis numbers, 13
 * the graph type and 14 to 16 the titles. Positions are zero-based rows and columns of an
 * 80-column screen.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "corvid/shell/console.h"
#include "corvid/shell/main_screen.h"
#include "corvid/state/chart_state.h"
#include "tests/support/headless_driver.h"

namespace {

using corvid::ATTR_BRIGHT;
using corvid::ATTR_NORMAL;
using corvid::ATTR_REVERSE;
using corvid_test::Headless;

// No keys are queued, so the loop draws its first picture and the run ends as soon as it asks for
// input. What is examined below is therefore the untouched start-up screen.
TEST(MainScreen, LayoutAfterStartUp) {
  Headless h;
  EXPECT_EQ(h.run_main_loop(), Headless::Ended::ScriptEnded);

  EXPECT_EQ(h.text_at(0, 34, 11), "C O R V I D");
  // The notice fills columns 16 to 62. Its last 12 characters, from offset 35, are the version,
  // and the 17 cells from column 63 to the right edge must stay blank.
  std::string notice = h.text_at(1, 16, 47);
  EXPECT_EQ(notice.substr(35), "Version 1.00");
  EXPECT_EQ(h.text_at(1, 63, 17), std::string(17, ' '));
  EXPECT_NE(notice[0], ' ');

  // The double frame from (2, 0) to (19, 79).
  EXPECT_EQ(h.row(2), "\xC9" + std::string(78, '\xCD') + "\xBB");
  EXPECT_EQ(h.row(19), "\xC8" + std::string(78, '\xCD') + "\xBC");
  for (int r = 3; r <= 18; ++r) {
    EXPECT_EQ(h.text_at(r, 0, 1), "\xBA") << r;
    EXPECT_EQ(h.text_at(r, 79, 1), "\xBA") << r;
  }
  EXPECT_EQ(h.row(22), std::string(80, '\xCD'));
  EXPECT_EQ(h.text_at(3, 28, 23), "Current Option Settings");
  EXPECT_EQ(h.trimmed_row(24),
            "         Use arrow keys or first letter to indicate the desired option");

  struct Label {
    int row, col;
    const char* text;
  };
  const Label labels[] = {
      {5, 2, "Graph type:"},      {5, 41, "Graph title:"},    {7, 2, "X axis title:"},
      {7, 41, "Y axis title:"},   {8, 2, "X axis length:"},   {8, 41, "Y axis length:"},
      {9, 2, "X axis minimum:"},  {9, 41, "Y axis minimum:"}, {10, 2, "X axis maximum:"},
      {10, 41, "Y axis maximum:"}, {11, 2, "X axis spacing:"}, {11, 41, "Y axis spacing:"},
      {13, 2, "Data set A:"},     {14, 2, "Data set B:"},     {15, 2, "Data set C:"},
      {16, 2, "Data set D:"},     {17, 2, "Data set E:"},
  };
  for (const Label& l : labels) {
    EXPECT_EQ(h.text_at(l.row, l.col, static_cast<int>(std::strlen(l.text))), l.text);
    EXPECT_EQ(h.attr_at(l.row, l.col), ATTR_NORMAL);
  }

  // The default values, in bright.
  const Label values[] = {
      {5, 14, "XY Graph"},   {8, 17, "6.00"},       {8, 56, "6.00"},
      {9, 18, "Automatic"},  {10, 18, "Automatic"}, {11, 18, "Automatic"},
      {9, 57, "Automatic"},  {10, 57, "Automatic"}, {11, 57, "Automatic"},
  };
  for (const Label& v : values) {
    // One cell beyond the value is compared as well and must be blank, so a longer text that
    // merely starts alike, such as 6.000 for 6.00, would fail.
    EXPECT_EQ(h.text_at(v.row, v.col, static_cast<int>(std::strlen(v.text)) + 1),
              std::string(v.text) + " ")
        << v.row << "," << v.col;
    EXPECT_EQ(h.attr_at(v.row, v.col), ATTR_BRIGHT);
  }
  // The text takes 20 cells and the blanks 45, which fills columns 14 to 78; the 66th cell is the
  // frame in column 79. An empty set shows no data type.
  for (int r = 13; r <= 17; ++r)
    EXPECT_EQ(h.text_at(r, 14, 66), "Number of points = 0" + std::string(45, ' ') + "\xBA");

  // The main menu with "Type" highlighted, its help line, the cursor hidden.
  EXPECT_EQ(h.trimmed_row(20), "Type  Input  View  Plot  Save  Xtract  Options  Delete  Quit");
  EXPECT_EQ(h.attr_at(20, 0), ATTR_REVERSE);
  // "Type" covers columns 0 to 3 and two blanks follow, so column 6 is the first letter of
  // "Input", which must not be highlighted.
  EXPECT_EQ(h.attr_at(20, 6), ATTR_NORMAL);
  EXPECT_EQ(h.trimmed_row(21), "Select the type of graph to create");
  EXPECT_EQ(h.attr_at(21, 0), ATTR_BRIGHT);
  EXPECT_EQ(h.screen().cursor_row(), 24);
  EXPECT_EQ(h.screen().cursor_col(), 80);
}

// Sets the count and kind without storing any points, which is enough for the text of a data set
// field.
void fill_set(corvid::ChartState& state, int set, int count, int16_t kind) {
  state.data_sets[set].count = static_cast<int16_t>(count);
  state.data_sets[set].kind = kind;
}

// The setup is a plain function pointer, so the lambdas given for it must not capture anything.
// Row and column are those of the value, just after its label.
struct FieldCase {
  const char* what;
  void (*setup)(corvid::ChartState& state);
  int field;
  int row, col;
  const char* expected;  // the whole field, trailing blanks trimmed
};

// Reads the field at its full width, so that remains of a longer earlier value would show up in
// the result. A blank field gives an empty string.
std::string field_text(Headless& h, int row, int col, int width) {
  std::string s = h.text_at(row, col, width);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(MainScreen, FieldFormatsWidthsAndCuts) {
  const FieldCase cases[] = {
      {"text set of 12", [](corvid::ChartState& state) { fill_set(state, 0, 12, corvid::KIND_TEXT_NUMERIC); }, 0, 13, 14,
       "Number of points = 12      Data type = Text-Numeric"},
      {"numeric set of 100", [](corvid::ChartState& state) { fill_set(state, 4, 100, corvid::KIND_NUMERIC_NUMERIC); }, 4, 17, 14,
       "Number of points = 100     Data type = Numeric-Numeric"},
      {"kind other than 0 reads numeric", [](corvid::ChartState& state) { fill_set(state, 1, 3, 7); }, 1, 14, 14,
       "Number of points = 3       Data type = Numeric-Numeric"},
      {"emptied set", [](corvid::ChartState& state) { fill_set(state, 2, 0, corvid::KIND_NUMERIC_NUMERIC); }, 2, 15, 14,
       "Number of points = 0"},
      {"length", [](corvid::ChartState& state) { state.settings.x_axis.length = 7.5; }, 5, 8, 17, "7.50"},
      {"lower bound", [](corvid::ChartState& state) { state.settings.x_axis.lower = -2.5; }, 6, 9, 18, "-2.500000"},
      {"upper bound 10", [](corvid::ChartState& state) { state.settings.x_axis.upper = 10; }, 7, 10, 18, "10.000000"},
      {"spacing 0 is not Automatic", [](corvid::ChartState& state) { state.settings.y_axis.spacing = 0; }, 12, 11, 57,
       "0.000000"},
      {"lower typed as the sentinel", [](corvid::ChartState& state) { state.settings.y_axis.lower = 9.9e30; }, 10, 9, 57,
       "Automatic"},
      {"upper typed as the sentinel", [](corvid::ChartState& state) { state.settings.y_axis.upper = -9.9e30; }, 11, 10, 57,
       "Automatic"},
      {"1e25 cut to 22", [](corvid::ChartState& state) { state.settings.x_axis.upper = 1e25; }, 7, 10, 18,
       "1000000000000000090596"},
      {"graph type", [](corvid::ChartState& state) { state.settings.graph_type = corvid::GRAPH_STACKED_BAR; }, 13, 5, 14,
       "Stacked Bar chart"},
      {"graph title cut to 25",
       [](corvid::ChartState& state) { std::strcpy(state.settings.graph_title, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567"); },
       14, 5, 54, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
      {"x title", [](corvid::ChartState& state) { std::strcpy(state.settings.x_axis.title, "Months"); }, 15, 7, 16,
       "Months"},
      {"y title cut to 24",
       [](corvid::ChartState& state) { std::strcpy(state.settings.y_axis.title, "123456789012345678901234"); }, 16, 7, 55,
       "123456789012345678901234"},
  };
  for (const FieldCase& c : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    corvid::draw_main_screen(state);
    c.setup(state);
    corvid::show_setting(state, c.field);
    // Indexed by field number. The widths stop short of whatever stands to the right: 22 cells
    // from column 18 end at 39, before the label at 41, and 25 cells from column 54 end at 78,
    // just inside the frame.
    const int widths[17] = {60, 60, 60, 60, 60, 23, 22, 22, 22, 23, 22, 22, 22, 26, 25, 24, 24};
    EXPECT_EQ(field_text(h, c.row, c.col, widths[c.field]), c.expected) << c.what;
    EXPECT_EQ(h.attr_at(c.row, c.col), ATTR_BRIGHT) << c.what;
    // The cut never spills over the frame or the neighbouring label.
    EXPECT_EQ(h.text_at(c.row, 79, 1), "\xBA") << c.what;
    // These rows hold a second label to the right, starting in column 41. Its first letter is the
    // G of "Graph title:" in row 5 and the Y of a Y axis label in the others.
    if (c.col < 40 && c.row <= 11) {
      EXPECT_EQ(h.text_at(c.row, 41, 1), c.row == 5 ? "G" : "Y") << c.what;
    }
  }
}

// The count starts in column 33 and is padded to eight cells, so one digit takes seven blanks and
// three digits take five. The data type then begins in column 41 either way.
TEST(MainScreen, DataTypeAlwaysStartsInColumn41) {
  for (int count : {1, 9, 10, 99, 100}) {
    Headless h;
    corvid::ChartState& state = h.state;
    corvid::draw_main_screen(state);
    fill_set(state, 3, count, corvid::KIND_TEXT_NUMERIC);
    corvid::show_setting(state, 3);
    EXPECT_EQ(h.text_at(16, 41, 24), "Data type = Text-Numeric") << count;
  }
}

TEST(MainScreen, ShorterTextBlanksTheOldFieldAndBadNumbersDoNothing) {
  Headless h;
  corvid::ChartState& state = h.state;
  corvid::draw_main_screen(state);
  std::strcpy(state.settings.graph_title, "A long graph title here");
  corvid::show_setting(state, 14);
  state.settings.graph_title[0] = '\0';
  corvid::show_setting(state, 14);
  // The whole width is blanked and returns to the normal attribute, although the new title has no
  // characters to write over the old one.
  EXPECT_EQ(h.text_at(5, 54, 25), std::string(25, ' '));
  EXPECT_EQ(h.attr_at(5, 54), ATTR_NORMAL);

  // A copy of the screen, compared as a whole later. The numbers tried, -1 and 17, lie just
  // outside the valid range of 0 to 16.
  platform::TextScreen before = h.screen();
  corvid::show_setting(state, -1);
  corvid::show_setting(state, 17);
  EXPECT_TRUE(h.screen() == before);
}

}  // namespace
