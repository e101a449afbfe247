/*
 * Feeds scripted keystrokes to the options command on a headless console, then checks the settings
 * left in the chart state and the text, colours and highlight on the screen. How a run ends is
 * part of the check: Quit means the command returned, while ScriptEnded means it asked for a key
 * when none was left, which freezes the screen at that prompt or menu. Most tests are tables of
 * key strings, with a fresh driver for each row so that no setting carries over. Where two visits
 * share one driver, the state left by the first is what the second starts from.
 */
#include "corvid/commands/options_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "corvid/shell/console.h"
#include "corvid/state/chart_state.h"
#include "tests/support/headless_driver.h"

namespace {

using corvid_test::Headless;

// Brings s to exactly width characters, so that a comparison covers the whole field and not just
// its text. "Automatic" at width 22 gets 13 blanks, and a leftover of a longer old value behind it
// would then fail the test. A text that is too long is cut, as the screen field cuts it.
std::string padded(const std::string& s, size_t width) {
  return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), ' ');
}

// The keys must be queued before the run, since the command reads them while it runs. Calling this
// again on the same driver is a second visit with the settings of the first.
Headless::Ended run_options(Headless& h, const std::string& keys) {
  h.keys(keys);
  return h.run(corvid::options_command);
}

// The key strings stop as soon as the prompt is up, without an Enter, so the run ends there and
// the prompt can be read. "xff" passes through two menus first: X axis, Format, then Fixed, which
// asks for the digits.
TEST(Options, EveryPromptStandsBrightOnRow20WithTheCursorAfterIt) {
  const struct {
    const char* keys;
    const char* prompt;
  } cases[] = {
      {"xa", "Enter the X axis length in inches: "},
      {"xl", "Enter the X axis lower bound in data units: "},
      {"xu", "Enter the X axis upper bound in data units: "},
      {"xs", "Enter the spacing between X axis labels in data units: "},
      {"ya", "Enter the Y axis length in inches: "},
      {"yl", "Enter the Y axis lower bound in data units: "},
      {"yu", "Enter the Y axis upper bound in data units: "},
      {"ys", "Enter the spacing between Y axis labels in data units: "},
      {"xff", "Enter the number of digits to the right of the decimal point: "},
      {"yfs", "Enter the number of digits to the right of the decimal point: "},
      {"xfp", "Enter the number of digits to the right of the decimal point: "},
      {"tg", "Enter the overall graph title: "},
      {"tx", "Enter the title for the X axis: "},
      {"ty", "Enter the title for the Y axis: "},
      {"le", "Enter the legend title for the selected data set: "},
      {"s", "Enter the file specification of the new symbol set [.SYM]: "},
  };
  for (const auto& c : cases) {
    Headless h;
    ASSERT_EQ(run_options(h, c.keys), Headless::Ended::ScriptEnded) << c.keys;
    std::string prompt = c.prompt;
    // All 80 columns are compared, so remains of the menu to the right of the prompt would be
    // noticed.
    EXPECT_EQ(h.row(20), padded(prompt, 80)) << c.keys;
    EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT) << c.keys;
    EXPECT_EQ(h.trimmed_row(21), "") << c.keys << ": the help line is blanked";
    EXPECT_EQ(h.screen().cursor_row(), 20) << c.keys;
    // The prompt starts in column 0, so its length is also the column after it: the 35 characters
    // of the first prompt fill columns 0 to 34 and the cursor stands at 35.
    EXPECT_EQ(h.screen().cursor_col(), static_cast<int>(prompt.size())) << c.keys;
  }
}

// An empty answer keeps a length but turns a bound or the spacing back to automatic. Blanks or
// text without a leading number keep the old value in either case. Otherwise the number at the
// front counts and the rest is ignored, so " -3e1,5" gives -30.
TEST(Options, AxisValuesParseEmptyAnswersAndRedraw) {
  // Each case starts from a set value (not yet shown), so the redraw of an
  // unchanged value is seen as well.
  const struct {
    char item;      // letter in the axis menu
    // Serves twice: as the index into the array of field pointers below and as the offset of the
    // screen row, so the two must keep the same order.
    int which;      // 0 length, 1 lower, 2 upper, 3 spacing
    double before;
    const char* answer;
    double after;
    // Lengths show two decimals, the others six, cut to the field. 1e25 has 26 digits before its
    // decimal point, of which the 22 columns hold the first 22.
    const char* shown;
  } cases[] = {
      {'a', 0, 6.0, "7.5abc", 7.5, "7.50"},
      {'a', 0, 6.0, "-2", -2.0, "-2.00"},
      {'a', 0, 4.0, "", 4.0, "4.00"},
      {'a', 0, 4.0, "inches", 4.0, "4.00"},
      {'l', 1, 4.0, "", corvid::AUTO_LOWER, "Automatic"},
      {'l', 1, 4.0, "  ", 4.0, "4.000000"},
      {'l', 1, 4.0, "abc", 4.0, "4.000000"},
      {'l', 1, 4.0, " -3e1,5", -30.0, "-30.000000"},
      {'l', 1, 4.0, "9.9e30", corvid::AUTO_LOWER, "Automatic"},
      {'u', 2, 4.0, "", corvid::AUTO_UPPER, "Automatic"},
      {'u', 2, 4.0, "1e25", 1e25, "1000000000000000090596"},
      {'u', 2, 4.0, "-9.9e30", corvid::AUTO_UPPER, "Automatic"},
      {'s', 3, 4.0, "", corvid::AUTO_SPACING, "Automatic"},
      {'s', 3, 4.0, "0", 0.0, "0.000000"},
      {'s', 3, 4.0, ".", 4.0, "4.000000"},
  };
  for (corvid::Axis axis : {corvid::Axis::X, corvid::Axis::Y}) {
    bool x = axis == corvid::Axis::X;
    for (const auto& c : cases) {
      Headless h;
      corvid::ChartState& state = h.state;
      corvid::AxisSettings& a = x ? state.settings.x_axis : state.settings.y_axis;
      // The pointers lead into the state of this round's driver, so one table can serve four
      // fields on both axes.
      double* fields[4] = {&a.length, &a.lower, &a.upper, &a.spacing};
      *fields[c.which] = c.before;
      // The first q leaves the axis menu and the second the options menu. The first row becomes
      // "xa7.5abc", Enter, "qq".
      std::string keys = std::string(x ? "x" : "y") + c.item + c.answer + "\rqq";
      ASSERT_EQ(run_options(h, keys), Headless::Ended::Quit) << keys;
      EXPECT_EQ(*fields[c.which], c.after) << keys;
      // Fields 5 to 8 (X) and 9 to 12 (Y): rows 8 to 11.
      int row = 8 + c.which;
      // The Y fields lie 39 columns right of the X fields. A length starts one column earlier than
      // the rest but is one wider, so both kinds end in the same column: 17 + 23 and 18 + 22 are
      // both 40.
      int col = (c.which == 0 ? 17 : 18) + (x ? 0 : 39);
      int width = c.which == 0 ? 23 : 22;
      EXPECT_EQ(h.text_at(row, col, width), padded(c.shown, static_cast<size_t>(width))) << keys;
      EXPECT_EQ(h.attr_at(row, col), corvid::ATTR_BRIGHT) << keys;
      // The other axis is never touched.
      const corvid::AxisSettings& other = x ? state.settings.y_axis : state.settings.x_axis;
      // 6.0 and automatic are the values a new state starts with.
      EXPECT_EQ(other.length, 6.0);
      EXPECT_EQ(other.lower, corvid::AUTO_LOWER);
    }
  }
}

// Digits are read like a whole number at the front of the answer: "3.9" gives 3 and " 7x" gives 7.
// Without a number the old digits stay, though the new format is already set.
TEST(Options, LabelFormatAndDigits) {
  const struct {
    // There is no closing q, so the run stops in the axis menu, where the highlight can be
    // checked.
    const char* keys;  // after "x" or "y"
    int16_t format;
    int16_t digits;
  } cases[] = {
      {"ff3\r", corvid::FORMAT_FIXED, 3},
      {"fs3.9\r", corvid::FORMAT_SCIENTIFIC, 3},
      {"fp 7x\r", corvid::FORMAT_PERCENT, 7},
      {"fc", corvid::FORMAT_CURRENCY, 5},     // asks nothing, keeps the digits
      {"fcff1\r", corvid::FORMAT_FIXED, 1},   // back to Fixed asks again
      {"ff\r", corvid::FORMAT_FIXED, 5},      // no number: digits kept
      {"ffabc\r", corvid::FORMAT_FIXED, 5},
      {"ff12\r", corvid::FORMAT_FIXED, 9},    // brought into 0 to 9
      {"ff-4\r", corvid::FORMAT_FIXED, 0},
      {"ff70000\r", corvid::FORMAT_FIXED, 9}, // 16 bits wrap to 4464
      {"fq", corvid::FORMAT_SCIENTIFIC, 5},   // Quit changes nothing
  };
  for (const char* axis : {"x", "y"}) {
    for (const auto& c : cases) {
      Headless h;
      corvid::ChartState& state = h.state;
      corvid::AxisSettings& a = axis[0] == 'x' ? state.settings.x_axis : state.settings.y_axis;
      // Scientific with 5 digits is the starting point, so a kept value can be told from a changed
      // one in the rows that expect Fixed, Percent or Currency.
      a.label_format = corvid::FORMAT_SCIENTIFIC;
      a.digits = 5;
      ASSERT_EQ(run_options(h, std::string(axis) + c.keys), Headless::Ended::ScriptEnded) << c.keys;
      EXPECT_EQ(a.label_format, c.format) << axis << c.keys;
      EXPECT_EQ(a.digits, c.digits) << axis << c.keys;
      EXPECT_EQ(h.highlighted(), "Format") << c.keys << ": back in the axis menu";
    }
  }
}

// The script ends inside a menu, and the highlight there shows which item the menu opened on. "ty"
// and Enter leaves the titles menu on "Y axis"; one more q goes up to the options menu, which
// stands on "Titles".
TEST(Options, MenusRememberTheLastChoiceWithinOneVisit) {
  const struct {
    const char* keys;
    const char* highlight;  // when the script ends
  } cases[] = {
      {"", "X axis"},
      {"xq", "X axis"},
      {"yq", "Y axis"},
      {"tq", "Titles"},
      {"dq", "Data Representation"},
      {"gq", "Grid"},
      {"s\r", "Symbol Set"},
      {"lq", "Legends"},
      {"yl\r", "Lower"},
      {"yl\rs\r", "Spacing"},
      {"xf", "Fixed"},       // the format menu starts at its first item
      {"xfc", "Format"},
      {"tx\r", "X axis"},
      {"ty\r", "Y axis"},
      {"d", "A"},
      {"db", "Lines"},
      {"g", "Horizontal"},
      {"ty\rq", "Titles"},
  };
  for (const auto& c : cases) {
    Headless h;
    ASSERT_EQ(run_options(h, c.keys), Headless::Ended::ScriptEnded) << c.keys;
    EXPECT_EQ(h.highlighted(), c.highlight) << c.keys;
  }
  // A new visit starts again at the first item.
  Headless h;
  // The first visit ends with Grid as the last choice, and the next run on the same driver must
  // not start there. The axis menu is checked the same way, with Lower as the choice to be
  // forgotten.
  ASSERT_EQ(run_options(h, "gqq"), Headless::Ended::Quit);
  ASSERT_EQ(run_options(h, ""), Headless::Ended::ScriptEnded);
  EXPECT_EQ(h.highlighted(), "X axis");
  ASSERT_EQ(run_options(h, "yl\rqq"), Headless::Ended::Quit);
  ASSERT_EQ(run_options(h, "y"), Headless::Ended::ScriptEnded);
  EXPECT_EQ(h.highlighted(), "Axis length");
}

// A title is taken as typed: an empty answer clears it and two blanks are stored as two blanks,
// unlike the axis values, where blanks change nothing.
TEST(Options, TitlesGoStraightIntoTheSettingsAndTheirFields) {
  const struct {
    const char* keys;
    // The state is created anew for each row, so the table holds a function that finds the field
    // in a given state instead of an address.
    char* (*title)(corvid::ChartState&);  // the field in a state
    const char* stored;
    int row, col, width;
  } cases[] = {
      {"tgSales 1990\r", [](corvid::ChartState& s) -> char* { return s.settings.graph_title; }, "Sales 1990", 5, 54, 25},
      {"txMonth\r", [](corvid::ChartState& s) -> char* { return s.settings.x_axis.title; }, "Month", 7, 16, 24},
      {"tyDollars\r", [](corvid::ChartState& s) -> char* { return s.settings.y_axis.title; }, "Dollars", 7, 55, 24},
      {"tg\r", [](corvid::ChartState& s) -> char* { return s.settings.graph_title; }, "", 5, 54, 25},
      {"ty  \r", [](corvid::ChartState& s) -> char* { return s.settings.y_axis.title; }, "  ", 7, 55, 24},
  };
  for (const auto& c : cases) {
    Headless h;
    // With "old" in place, the rows with an empty or blank answer show that the title is replaced
    // and not merely still empty.
    std::strcpy(h.state.settings.graph_title, "old");
    std::strcpy(h.state.settings.y_axis.title, "old");
    ASSERT_EQ(run_options(h, std::string(c.keys) + "qq"), Headless::Ended::Quit) << c.keys;
    EXPECT_STREQ(c.title(h.state), c.stored) << c.keys;
    EXPECT_EQ(h.text_at(c.row, c.col, c.width), padded(c.stored, static_cast<size_t>(c.width)))
        << c.keys;
  }
}

// One beep is expected per refused character, and typing goes on after it. Graph and X titles hold
// 34 characters, so 37 typed give 3 beeps; the Y title holds 22 and a legend 24.
TEST(Options, TextLimitsAndCharactersTheFilesCannotHold) {
  // A double quote would end the text in the save file and a Ctrl-Z the
  // file itself: both are refused with a beep, like a character past the
  // limit.
  const struct {
    const char* keys;
    const char* text;  // typed after the keys, then Enter
    char* (*field)(corvid::ChartState&);  // the field in a state
    const char* stored;
    int beeps;
  } cases[] = {
      {"tg", "a\"b", [](corvid::ChartState& s) -> char* { return s.settings.graph_title; }, "ab", 1},
      {"tx", "\"x\"", [](corvid::ChartState& s) -> char* { return s.settings.x_axis.title; }, "x", 2},
      {"ty", "\x1A" "y\x1A", [](corvid::ChartState& s) -> char* { return s.settings.y_axis.title; }, "y", 2},
      {"tg", "1234567890123456789012345678901234567", [](corvid::ChartState& s) -> char* { return s.settings.graph_title; },
       "1234567890123456789012345678901234", 3},
      {"tx", "1234567890123456789012345678901234567", [](corvid::ChartState& s) -> char* { return s.settings.x_axis.title; },
       "1234567890123456789012345678901234", 3},
      {"ty", "123456789012345678901234", [](corvid::ChartState& s) -> char* { return s.settings.y_axis.title; }, "1234567890123456789012", 2},
      {"la", "12345678901234567890123456", [](corvid::ChartState& s) -> char* { return s.data_sets[0].legend_title; }, "123456789012345678901234", 2},
      {"la", "say \"hi\"", [](corvid::ChartState& s) -> char* { return s.data_sets[0].legend_title; }, "say hi", 2},
      {"s", "my\"set", [](corvid::ChartState& s) -> char* { return s.settings.symbol_set; }, "myset.SYM", 1},
  };
  for (const auto& c : cases) {
    Headless h;
    h.keys(c.keys);
    h.keys(c.text);
    h.keys("\r");
    // Without a closing q the run ends at the next menu; the text is stored by then, as Enter has
    // been pressed.
    h.run(corvid::options_command);
    EXPECT_STREQ(c.field(h.state), c.stored) << c.keys << c.text;
    EXPECT_EQ(h.host().beeps(), c.beeps) << c.keys << c.text;
  }
}

// The keys are d, the letter of the set and the representation. That choice leads straight back to
// the options menu, so a single q is enough to leave.
TEST(Options, RepresentationOfTheChosenSetOnly) {
  const struct {
    const char* keys;
    int set;
    int16_t representation;
  } cases[] = {
      {"dbl", 1, corvid::REP_LINES},
      {"des", 4, corvid::REP_SYMBOLS},
      {"dab", 0, corvid::REP_BOTH},
      {"dc\r", 2, corvid::REP_LINES},  // Enter takes the first item
      {"ddq", 3, corvid::REP_SYMBOLS},  // Quit keeps the old one
  };
  for (const auto& c : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    // All sets start from the same known value, so a change to a set that was not chosen shows up
    // in the loop below.
    for (auto& ds : state.data_sets) ds.representation = corvid::REP_SYMBOLS;
    ASSERT_EQ(run_options(h, std::string(c.keys) + "q"), Headless::Ended::Quit) << c.keys;
    for (int set = 0; set < corvid::DATA_SET_COUNT; ++set)
      EXPECT_EQ(state.data_sets[set].representation, set == c.set ? c.representation : int16_t{corvid::REP_SYMBOLS})
          << c.keys << " set " << set;
  }
  Headless h;
  corvid::ChartState& state = h.state;
  ASSERT_EQ(run_options(h, "dqq"), Headless::Ended::Quit);
  // Leaving the menu for the sets with q changes nothing, so the start-up value, Both, is still
  // there.
  for (const auto& ds : state.data_sets) EXPECT_EQ(ds.representation, corvid::REP_BOTH);
}

// A legend is a flag and a text that change together: a title sets both, an empty answer clears
// both. Set B gets "North" and then "West", so the later title must win without touching set C.
TEST(Options, LegendTitleReplacedOrRemoved) {
  Headless h;
  corvid::ChartState& state = h.state;
  ASSERT_EQ(run_options(h, "lbNorth\rlcSouth\rlbWest\rq"), Headless::Ended::Quit);
  EXPECT_TRUE(state.data_sets[1].has_legend);
  EXPECT_STREQ(state.data_sets[1].legend_title, "West");
  EXPECT_TRUE(state.data_sets[2].has_legend);
  EXPECT_STREQ(state.data_sets[2].legend_title, "South");
  ASSERT_EQ(run_options(h, "lb\rq"), Headless::Ended::Quit);
  EXPECT_FALSE(state.data_sets[1].has_legend);
  EXPECT_STREQ(state.data_sets[1].legend_title, "");
  EXPECT_TRUE(state.data_sets[2].has_legend) << "the other sets keep theirs";
  ASSERT_EQ(run_options(h, "lqq"), Headless::Ended::Quit);
  EXPECT_TRUE(state.data_sets[2].has_legend);
  for (int set : {0, 3, 4}) EXPECT_FALSE(state.data_sets[set].has_legend);
}

// Starting from Both makes the row "gq" meaningful: Quit in the menu has to leave that value
// alone.
TEST(Options, GridTakesTheMenuIndex) {
  const struct {
    const char* keys;
    int16_t grid;
  } cases[] = {
      {"gh", corvid::GRID_HORIZONTAL}, {"gv", corvid::GRID_VERTICAL}, {"gb", corvid::GRID_BOTH},
      {"gn", corvid::GRID_NEITHER},    {"gq", corvid::GRID_BOTH},
  };
  for (const auto& c : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    state.settings.grid = corvid::GRID_BOTH;
    ASSERT_EQ(run_options(h, std::string(c.keys) + "q"), Headless::Ended::Quit) << c.keys;
    EXPECT_EQ(state.settings.grid, c.grid) << c.keys;
  }
}

// The name holds 15 characters, of which at most 14 can be typed. Eleven letters leave room for
// all of ".SYM", twelve for ".SY", fourteen only for the period. A period anywhere in the answer,
// even in "./", means that nothing is appended, while an empty answer becomes just the extension.
TEST(Options, SymbolSetGetsItsExtensionAsFarAsItFits) {
  const struct {
    const char* answer;
    const char* stored;
  } cases[] = {
      {"myset", "myset.SYM"},
      {"dir\\my.set", "dir\\my.set"},
      {"./symbols", "./symbols"},
      {"", ".SYM"},
      {"abcdefghijk", "abcdefghijk.SYM"},
      {"abcdefghijkl", "abcdefghijkl.SY"},
      {"abcdefghijklmn", "abcdefghijklmn."},
      {"abcdefghijklmnop", "abcdefghijklmn."},
  };
  for (const auto& c : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    ASSERT_EQ(run_options(h, std::string("s") + c.answer + "\rq"), Headless::Ended::Quit) << c.answer;
    EXPECT_STREQ(state.settings.symbol_set, c.stored) << c.answer;
  }
}

}  // namespace
