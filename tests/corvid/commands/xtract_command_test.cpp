/*
 * Each test writes a save file into a temporary directory, puts known values into a headless chart
 * state and runs the xtract command on the file's name, typed without ".sav". The values put in
 * first tell a field that was read from one that was left alone. A run that ends in Quit has taken
 * the file; one that ends in ScriptEnded has run out of keys while the refusal message waits for
 * one. The cases pin three outcomes: a field is stored, a field that cannot be converted keeps its
 * old value, or the file is refused and the whole chart stays as it was.
 */
#include "corvid/commands/save_command.h"
#include "corvid/commands/xtract_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "corvid/shell/console.h"
#include "corvid/state/chart_state.h"
#include "tests/support/chart_snapshot.h"
#include "tests/support/headless_driver.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::expect_axis_eq;
using corvid_test::expect_state_eq;
using corvid_test::fill_every_field;
using corvid_test::Headless;
using corvid_test::snapshot;
using corvid_test::TempDir;
using corvid_test::xtract;
using State = corvid_test::ChartSnapshot;

// Loading a shorter set writes over the points it brings and lowers the count; the points above
// the count are not cleared.
TEST(Xtract, KeepsSlotsBeyondTheNewCount) {
  TempDir dir(true);
  // In order: five quoted strings, the graph type and grid, the two axes, then five sets. A set's
  // line is count, kind, representation and legend flag, so "2 1 2 0" announces two numeric points
  // with no legend, and the lines "1 2" and "3 4" are those points.
  dir.write("two.sav",
            "\"DS\" \"\" \"\" \"\" \"set1.sym\"\r\n0 3\r\n6 1 2 3 2 0\r\n6 1 2 3 2 0\r\n"
            "2 1 2 0\r\n1 2\r\n3 4\r\n0 0 2 0\r\n0 0 2 0\r\n0 0 2 0\r\n0 0 2 0\r\n\x1A");
  Headless h;
  corvid::ChartState& state = h.state;
  state.data_sets[0].kind = corvid::KIND_NUMERIC_NUMERIC;
  state.data_sets[0].count = 5;
  // Slot p holds x = 10p and y = 20p, so a leftover can be told by its value: slot 2 has x 20 and
  // slot 4 has y 80.
  for (int p = 0; p < 5; ++p) state.data_sets[0].points[p] = {"", 10.0 * p, 20.0 * p};
  ASSERT_EQ(xtract(h, "two"), Headless::Ended::Quit);
  EXPECT_EQ(state.data_sets[0].count, 2);
  // This slot held x 10 before, so 3 can have come from the file alone.
  EXPECT_EQ(state.data_sets[0].points[1].x, 3);
  EXPECT_EQ(state.data_sets[0].points[2].x, 20) << "unseen, but kept";
  EXPECT_EQ(state.data_sets[0].points[4].y, 80);
}

// The state the hand-made "Rainfall" files hold.
void expect_rainfall(corvid::ChartState& state, const char* title, const std::string& what) {
  EXPECT_STREQ(state.settings.graph_title, title) << what;
  EXPECT_STREQ(state.settings.x_axis.title, "Month") << what;
  EXPECT_STREQ(state.settings.y_axis.title, "mm") << what;
  EXPECT_STREQ(state.settings.symbol_set, "rain.sym") << what;
  EXPECT_EQ(state.settings.graph_type, corvid::GRAPH_LINE) << what;
  EXPECT_EQ(state.settings.grid, corvid::GRID_BOTH) << what;
  // The order here is title, length, lower, upper, step, label format, digits. A save file puts
  // the digits before the format, so a line of the file cannot be copied into this list as it
  // stands.
  corvid::AxisSettings x = {"Month", 5.5, 0, 100, 10, corvid::FORMAT_PERCENT, 1};
  corvid::AxisSettings y = {"mm", 4, -10, 15, 2.5, corvid::FORMAT_SCIENTIFIC, 0};
  expect_axis_eq(x, state.settings.x_axis, what + " x axis");
  expect_axis_eq(y, state.settings.y_axis, what + " y axis");
  const corvid::DataSet& a = state.data_sets[0];
  EXPECT_EQ(a.count, 2) << what;
  EXPECT_EQ(a.kind, corvid::KIND_TEXT_NUMERIC) << what;
  EXPECT_EQ(a.representation, corvid::REP_SYMBOLS) << what;
  EXPECT_TRUE(a.has_legend) << what;
  EXPECT_STREQ(a.legend_title, "North") << what;
  EXPECT_STREQ(a.points[0].label, "Jan") << what;
  EXPECT_EQ(a.points[0].y, 12.5) << what;
  EXPECT_STREQ(a.points[1].label, "Feb") << what;
  EXPECT_EQ(a.points[1].y, 7) << what;
  // An empty set still carries its kind and representation in the file, and both are stored
  // although no point follows.
  const corvid::DataSet& b = state.data_sets[1];
  EXPECT_EQ(b.count, 0) << what;
  EXPECT_EQ(b.kind, corvid::KIND_NUMERIC_NUMERIC) << what;
  EXPECT_EQ(b.representation, corvid::REP_LINES) << what;
  // Coming after an empty set, this one also shows that a count of 0 takes no point fields from
  // the file: one field too many or too few would shift these values.
  const corvid::DataSet& c = state.data_sets[2];
  EXPECT_EQ(c.count, 1) << what;
  EXPECT_EQ(c.kind, corvid::KIND_NUMERIC_NUMERIC) << what;
  EXPECT_EQ(c.points[0].x, 3.5) << what;
  EXPECT_EQ(c.points[0].y, -2) << what;
}

TEST(Xtract, HandMadeFilesAreReadFieldByField) {
  const struct {
    const char* fixture;
    const char* title;
  } cases[] = {
      {"lf_only.sav", "Rainfall"},
      // Strings span lines and fields run across them.
      {"spanning_lines.sav", "Rain\nfall"},
  };
  for (const auto& c : cases) {
    TempDir dir(true);
    dir.write("hand.sav", corvid_test::read_fixture(std::string("corvid/data/fixtures/") + c.fixture));
    Headless h;
    corvid::ChartState& state = h.state;
    // Turned off beforehand, so that the legend flag expect_rainfall wants set has to come from
    // the file.
    state.data_sets[0].has_legend = false;
    ASSERT_EQ(xtract(h, "hand"), Headless::Ended::Quit) << c.fixture;
    expect_rainfall(state, c.title, c.fixture);
  }
}

TEST(Xtract, ANumberThatDoesNotConvertKeepsTheOldValues) {
  TempDir dir(true);
  dir.write("bad.sav", corvid_test::read_fixture("corvid/data/fixtures/bad_number.sav"));
  Headless h;
  corvid::ChartState& state = h.state;
  // Values unlike those a file would bring, so that a field that was skipped can be told from one
  // that was read. The length 1 is the one number here the file replaces, with 7.
  state.settings.x_axis = {"", 1, -5, -6, -7, corvid::FORMAT_CURRENCY, 8};
  state.settings.y_axis.length = 3;
  state.data_sets[0].count = 2;
  state.data_sets[0].kind = corvid::KIND_NUMERIC_NUMERIC;
  // Taken after the values above are set and before the command runs, since it is the source of
  // all the values expected to be kept.
  State before = snapshot(state);
  // A number that does not convert is no reason to refuse the file: the command ends as after a
  // good load and keeps what it could read.
  ASSERT_EQ(xtract(h, "bad"), Headless::Ended::Quit);
  // Read before the bad field:
  EXPECT_STREQ(state.settings.graph_title, "Titled");
  EXPECT_EQ(state.settings.graph_type, corvid::GRAPH_BAR);
  EXPECT_EQ(state.settings.grid, corvid::GRID_HORIZONTAL);
  EXPECT_EQ(state.settings.x_axis.length, 7);
  // From the bad field on, no number converts, since no quoted string
  // follows to move the reading on.
  State want = before;
  // The settings are copied from the result, so that the title, type and grid checked above do not
  // count as differences. Both axes are then put back to their old values, with the new X length
  // as the one exception. The sets stay those of the snapshot, so a count or point changed after
  // the bad field fails the comparison.
  want.settings = state.settings;
  want.settings.x_axis = before.settings.x_axis;
  want.settings.x_axis.length = 7;
  want.settings.y_axis = before.settings.y_axis;
  expect_state_eq(want, snapshot(state), "bad number");
  EXPECT_EQ(h.text_at(5, 54, 6), "Titled") << "the main screen is drawn again";
}

TEST(Xtract, AQuotedStringMovesTheReadingOnAfterABadNumber) {
  TempDir dir(true);
  dir.write("re.sav", corvid_test::read_fixture("corvid/data/fixtures/resync_at_quote.sav"));
  Headless h;
  corvid::ChartState& state = h.state;
  // The value expected to survive; it must be in place before the load, because the field in the
  // file that belongs here does not convert.
  state.data_sets[0].points[1].y = 42;
  ASSERT_EQ(xtract(h, "re"), Headless::Ended::Quit);
  const corvid::DataSet& a = state.data_sets[0];
  ASSERT_EQ(a.count, 3);
  EXPECT_STREQ(a.points[1].label, "b");
  EXPECT_EQ(a.points[1].y, 42) << "the value that did not convert";
  // The quoted label is where reading picks up again after the bad number, so this point is
  // complete: label and value both come from the file.
  EXPECT_STREQ(a.points[2].label, "c");
  EXPECT_EQ(a.points[2].y, 3);
  // The next set has the right count and point, which shows that the bad field cost one value and
  // did not shift the fields after it.
  EXPECT_EQ(state.data_sets[1].count, 1);
  EXPECT_EQ(state.data_sets[1].points[0].x, 4);
  EXPECT_EQ(state.data_sets[1].points[0].y, 5);
}

// The start-up file with one line replaced (0 header, 1 chart, 2 and 3 the
// axes, 4 to 8 the sets), with CR LF line ends.
std::string start_up_with(int line, const std::string& text) {
  std::vector<std::string> lines = {"\"DS\" \"\" \"\" \"\" \"set1.sym\"",
                                    "0 3",
                                    "6 9.9e30 -9.9e30 -9.9e30 2 0",
                                    "6 9.9e30 -9.9e30 -9.9e30 2 0",
                                    "0 0 2 0",
                                    "0 0 2 0",
                                    "0 0 2 0",
                                    "0 0 2 0",
                                    "0 0 2 0"};
  if (line >= 0) lines[static_cast<size_t>(line)] = text;
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s + "\x1A";
}

// Most cases change one line of a file that is otherwise accepted, so the refusal can be laid to
// that line. The bad code may come late: the negative count is in the last set, after a header, a
// chart line and axes that are all usable, and still none of those may show in the state. This
// differs from a number that does not convert, which leaves the earlier fields loaded. 32768 is
// one more than a signed 16-bit integer holds, and must not slip through as some other count.
TEST(Xtract, FilesThatAreNoSaveFilesOrHoldUnusableCodesAreRefused) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no quote at all", corvid_test::read_fixture("corvid/data/fixtures/no_quote.sav")},
      {"empty file", ""},
      {"another magic", start_up_with(0, "\"SD\" \"\" \"\" \"\" \"a\"")},
      {"magic too short", start_up_with(0, "\"D\" \"\" \"\" \"\" \"a\"")},
      {"file ends inside the magic", "\"DS"},
      {"count above 100", start_up_with(5, "101 1 2 0")},
      {"negative count", start_up_with(8, "-1 1 2 0")},
      {"count wrapping past 16 bits", start_up_with(4, "32768 1 2 0")},
      {"the graph type past the last", start_up_with(1, std::to_string(corvid::GRAPH_TYPE_COUNT) + " 3")},
      {"negative graph type", start_up_with(1, "-1 3")},
      {"grid 4", start_up_with(1, "0 4")},
      {"X label format 4", start_up_with(2, "6 1 2 3 2 4")},
      {"Y label format -1", start_up_with(3, "6 1 2 3 2 -1")},
      {"representation 3", start_up_with(6, "0 0 3 0")},
  };
  for (const auto& c : cases) {
    TempDir dir(true);
    dir.write("odd.sav", c.bytes);
    Headless h;
    corvid::ChartState& state = h.state;
    // Fills the state with values unlike the start-up file's, so that a partial load cannot pass
    // for no load.
    fill_every_field(state);
    State before = snapshot(state);
    // The keys end after the file name, so the script runs out while the message waits, which
    // leaves the message on the screen for the checks below.
    ASSERT_EQ(xtract(h, "odd"), Headless::Ended::ScriptEnded) << c.what;
    EXPECT_EQ(h.trimmed_row(20), "Invalid save file...press any key to continue") << c.what;
    EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT) << c.what;
    expect_state_eq(before, snapshot(state), c.what);
    // Compares the raw bytes, so a change in the slots above a set's count, or behind the end of a
    // short text, is found too. It needs the snapshot's sets to have the same layout as the
    // state's.
    EXPECT_EQ(std::memcmp(&before.sets, state.data_sets, sizeof before.sets), 0) << c.what;
    // After the key the command ends without drawing the main screen.
    Headless again;
    fill_every_field(state);
    // The name and Enter as before, then a space as the key the message waits for; with it the
    // command can end by itself, hence Quit this time.
    again.keys("odd\r ");
    EXPECT_EQ(again.run(corvid::xtract_command), Headless::Ended::Quit) << c.what;
    // The main screen has its title on row 0, as the next test checks, so an empty row 0 shows it
    // was not drawn.
    EXPECT_EQ(again.trimmed_row(0), "") << c.what;
  }
}

// The state is filled before each load, so an expectation marked "kept" names a value from
// fill_every_field, not from the file. Numbers out of range are treated in two ways: digits are
// brought to the nearest usable value, while the codes and counts in the test above have the file
// refused.
TEST(Xtract, OddButUsableFieldsAreTakenSafely) {
  struct Case {
    const char* what;
    std::string bytes;
    // A plain function pointer, so the lambdas below cannot capture; the state and the case's name
    // reach them as arguments.
    void (*check)(const corvid::ChartState& state, const std::string& what);
  };
  const Case cases[] = {
      {"magic that goes on", start_up_with(0, "\"DSX\" \"t\" \"\" \"\" \"a\""),
       [](const corvid::ChartState& state, const std::string& w) { EXPECT_STREQ(state.settings.graph_title, "t") << w; }},
      {"any non-zero kind is Numeric-Numeric", start_up_with(4, "2 7 2 0\r\n1 2\r\n3 4"),
       [](const corvid::ChartState& state, const std::string& w) {
         // Kind 7 is stored as the known code, not as 7, and its points are read as two numbers
         // each.
         EXPECT_EQ(state.data_sets[0].kind, corvid::KIND_NUMERIC_NUMERIC) << w;
         EXPECT_EQ(state.data_sets[0].points[1].x, 3) << w;
         // This set had 100 points before the load. A count of 0 shows that both pairs of the
         // first set were used up and that the next line was read as a set line.
         EXPECT_EQ(state.data_sets[1].count, 0) << w << ": the next set is read in step";
       }},
      {"any non-zero legend flag", start_up_with(5, "0 0 2 -3 \"West\""),
       [](const corvid::ChartState& state, const std::string& w) {
         // The title follows in the file when the flag is not 0, so the flag also decides whether
         // a string is to be read at this place.
         EXPECT_TRUE(state.data_sets[1].has_legend) << w;
         EXPECT_STREQ(state.data_sets[1].legend_title, "West") << w;
       }},
      {"legend flag 0 removes the title", start_up_with(-1, ""),
       [](const corvid::ChartState& state, const std::string& w) {
         // The first set had the legend "North" before; unlike the values kept elsewhere, it is
         // cleared because the file says there is none.
         EXPECT_FALSE(state.data_sets[0].has_legend) << w;
         EXPECT_STREQ(state.data_sets[0].legend_title, "") << w;
       }},
      {"long texts are cut and the rest skipped",
       start_up_with(0, "\"DS\" \"" + std::string(40, 'g') + "\" \"\" \"" + std::string(30, 'y') +
                            "\" \"abcdefghijklmnopq\""),
       [](const corvid::ChartState& state, const std::string& w) {
         // The room differs by field: 34 of the 40 letters stay in the graph title, 24 of 30 in
         // the axis title and 14 of 17 in the symbol set's name.
         EXPECT_EQ(std::string(state.settings.graph_title), std::string(34, 'g')) << w;
         EXPECT_EQ(std::string(state.settings.y_axis.title), std::string(24, 'y')) << w;
         EXPECT_STREQ(state.settings.symbol_set, "abcdefghijklmn") << w;
         // The grid is the second number after the strings. It comes out right only if the letters
         // that were cut off are skipped up to their closing quote.
         EXPECT_EQ(state.settings.grid, corvid::GRID_NEITHER) << w;
       }},
      {"labels and legends are cut",
       start_up_with(4, "1 0 2 1 \"" + std::string(30, 'L') + "\"\r\n\"" + std::string(25, 'p') + "\" 5"),
       [](const corvid::ChartState& state, const std::string& w) {
         EXPECT_EQ(std::string(state.data_sets[0].legend_title), std::string(24, 'L')) << w;
         EXPECT_EQ(std::string(state.data_sets[0].points[0].label), std::string(20, 'p')) << w;
         // The value behind the cut label is read, so the five letters too many were passed over
         // and not taken for the next field.
         EXPECT_EQ(state.data_sets[0].points[0].y, 5) << w;
       }},
      // "%d" stops at the point and leaves it; the next "%d" fails on it, and
      // from there no number converts up to the next quoted string, not even
      // a real that could have read ".9".
      {"digits written as a real", start_up_with(2, "6 1 2 3 3.9 1"),
       [](const corvid::ChartState& state, const std::string& w) {
         EXPECT_EQ(state.settings.x_axis.digits, 3) << w;
         EXPECT_EQ(state.settings.x_axis.label_format, corvid::FORMAT_PERCENT) << w << ": kept";
         EXPECT_EQ(state.settings.y_axis.length, 0.5) << w << ": kept";
         EXPECT_EQ(state.settings.y_axis.lower, corvid::AUTO_LOWER) << w << ": kept";
       }},
      {"a lone period is no number and stays in the way", start_up_with(2, "7 . 2 3 2 0"),
       [](const corvid::ChartState& state, const std::string& w) {
         // The length comes before the period and is stored. The 2 and 3 behind the period would
         // convert, but reading does not get past it, so the limits stay.
         EXPECT_EQ(state.settings.x_axis.length, 7) << w;
         EXPECT_EQ(state.settings.x_axis.lower, -1.5) << w << ": kept";
         EXPECT_EQ(state.settings.x_axis.upper, 1234.5678912) << w << ": kept";
       }},
      {"digits brought into 0 to 9", start_up_with(2, "6 1 2 3 15 0"),
       [](const corvid::ChartState& state, const std::string& w) { EXPECT_EQ(state.settings.x_axis.digits, 9) << w; }},
      {"reals in any form", start_up_with(3, "+6.5E0 .5 -1e-002 25e+0003 -4 3"),
       [](const corvid::ChartState& state, const std::string& w) {
         // Signs, a missing leading zero and exponents padded with zeros are all read: "-1e-002"
         // gives -0.01 and "25e+0003" gives 25000. The last two fields are digits -4, raised to 0,
         // and format 3, which is percent.
         expect_axis_eq({"", 6.5, 0.5, -0.01, 25000, corvid::FORMAT_PERCENT, 0}, state.settings.y_axis, w);
       }},
      {"file ends after the X axis", "\"DS\" \"cut\" \"\" \"\" \"s\" 2 1 1 2 3 4 5 1",
       [](const corvid::ChartState& state, const std::string& w) {
         // After the strings come type 2 and grid 1, then the six X axis fields 1 2 3 4 5 1, and
         // the file stops. A file that ends early is taken as far as it goes, with the Y axis and
         // the sets left as they were.
         EXPECT_EQ(state.settings.x_axis.length, 1) << w;
         EXPECT_EQ(state.settings.y_axis.length, 0.5) << w << ": not in the file, kept";
         EXPECT_EQ(state.data_sets[1].count, 100) << w;
         EXPECT_STREQ(state.data_sets[0].legend_title, "North") << w;
       }},
      {"file ends inside a label", "\"DS\" \"\" \"\" \"\" \"s\" 0 3 6 1 2 3 2 0 6 1 2 3 2 0 2 0 2 0 \"Ja",
       [](const corvid::ChartState& state, const std::string& w) {
         // The count is stored before the points are read, so it stays 2 although the file ends
         // within the first label.
         EXPECT_EQ(state.data_sets[0].count, 2) << w;
         // The end of the file closes an open string, and the letters read up to there are used.
         EXPECT_STREQ(state.data_sets[0].points[0].label, "Ja") << w;
         EXPECT_STREQ(state.data_sets[0].points[1].label, "") << w << ": not in the file, kept";
       }},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    dir.write("odd.sav", c.bytes);
    Headless h;
    corvid::ChartState& state = h.state;
    fill_every_field(state);
    ASSERT_EQ(xtract(h, "odd"), Headless::Ended::Quit) << c.what;
    // An accepted file ends with the main screen drawn again, however odd its fields; a refused
    // one does not draw it.
    EXPECT_EQ(h.text_at(0, 34, 11), "C O R V I D") << c.what;
    c.check(state, c.what);
  }
}

}  // namespace
