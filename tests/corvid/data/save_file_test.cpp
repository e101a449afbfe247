/*
 * Runs the save and xtract commands with scripted keys on files in a temporary directory, then
 * checks the bytes written, the chart state and the screen. The commands work on the globals
 * settings and data_sets, so a test fills those, takes a snapshot, runs a command and compares. A
 * run that ends in Quit means the command came to its own end; ScriptEnded means it was still
 * waiting for a key, which is how a message on row 20 is caught. A file that is refused or cannot
 * be opened must leave the state as it was, while one that is accepted may change just a part of
 * it.
 */
#include "corvid/data/save_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "corvid/shell/chart_state.h"
#include "corvid/shell/console.h"
#include "platform/crt_format.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/headless_driver.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid::data_sets;
using corvid::settings;
using corvid_test::Headless;
using corvid_test::TempDir;

// The header holds the magic, the graph title, the X and Y titles and the symbol set; then come
// graph type and grid. An axis line is length, lower bound, upper bound, spacing, digits and label
// format, with digits before the format although AxisSettings has them the other way round. A set
// line is count, kind, representation and legend flag. Exponents have three digits and Ctrl-Z
// closes the file.
const char kStartUpFile[] =
    "\"DS\" \"\" \"\" \"\" \"set1.sym\"\r\n"
    "0 3\r\n"
    "6.000000 9.900000e+030 -9.900000e+030 -9.900000e+030 2 0\r\n"
    "6.000000 9.900000e+030 -9.900000e+030 -9.900000e+030 2 0\r\n"
    "0 0 2 0\r\n"
    "0 0 2 0\r\n"
    "0 0 2 0\r\n"
    "0 0 2 0\r\n"
    "0 0 2 0\r\n"
    "\x1A";

// The carriage return ends the name, and no key follows it. A command that stops at a message
// therefore runs out of keys and gives ScriptEnded instead of Quit.
Headless::Ended save(Headless& h, const std::string& typed) {
  h.keys(typed + "\r");
  return h.run([] { corvid::save_command(); });
}

Headless::Ended xtract(Headless& h, const std::string& typed) {
  h.keys(typed + "\r");
  return h.run([] { corvid::xtract_command(); });
}

// The whole chart state, for comparing before and after.
struct State {
  // Copies, not references, since the commands change the globals in place.
  corvid::ChartSettings settings;
  corvid::DataSet sets[corvid::DATA_SET_COUNT];
};

State snapshot() {
  State s;
  s.settings = settings;
  // Takes every slot of every set, those past the count as well, so that a test can also compare
  // the sets byte by byte.
  std::memcpy(s.sets, data_sets, sizeof s.sets);
  return s;
}

// Numbers are compared exactly, with no tolerance. A caller whose values went through a file must
// first round them as the file does.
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

// Every field that the program uses: the settings and each set's points up
// to its count.
void expect_state_eq(const State& want, const State& got, const std::string& what) {
  // Points past a set's count are left out here because an xtract may leave old ones there; a test
  // that cares about them looks at the slots itself.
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
    // Bounded by both counts, so that a wrong count is reported once and not again for each point
    // that one side lacks.
    for (int p = 0; p < w.count && p < g.count; ++p) {
      // A point has either a label or an x, depending on the kind. The other field is not in the
      // file, so it may differ.
      if (w.kind == corvid::KIND_TEXT_NUMERIC) {
        EXPECT_STREQ(g.points[p].label, w.points[p].label) << set << " point " << p;
      } else {
        EXPECT_EQ(g.points[p].x, w.points[p].x) << set << " point " << p;
      }
      EXPECT_EQ(g.points[p].y, w.points[p].y) << set << " point " << p;
    }
  }
}

// What a value is after writing it with the format and reading it back.
double through(const char* format, double v) {
  // With "%g", 1000001 becomes "1e+006" and comes back as 1000000, so a value can change on its
  // first trip through a file.
  return std::strtod(platform::crt_format(format, v).c_str(), nullptr);
}

// The second half changes a graph type, a name and a bound before reading the file back, so that a
// command that read nothing would fail the comparison.
TEST(SaveFile, StartUpStateIsWrittenByteForByteAndReadBack) {
  TempDir dir(true);
  {
    Headless h;
    ASSERT_EQ(save(h, "start"), Headless::Ended::Quit);
    // Five letters and the Enter key make six; a seventh wait would mean that a message had
    // stopped the command.
    EXPECT_EQ(h.host().key_waits(), 6) << "no key is awaited on success";
  }
  EXPECT_EQ(dir.read("start.SAV"), kStartUpFile);
  EXPECT_EQ(dir.entries(), 1);

  Headless h;
  State start_up = snapshot();
  settings.graph_type = corvid::GRAPH_PIE;
  std::strcpy(settings.symbol_set, "x.sym");
  settings.x_axis.lower = 1;
  ASSERT_EQ(xtract(h, "start"), Headless::Ended::Quit);
  expect_state_eq(start_up, snapshot(), "start-up file");
}

// A state in which every field differs from its default.
void fill_every_field() {
  corvid::ChartSettings& s = settings;
  s.graph_type = corvid::GRAPH_LINE;
  // The graph title has 34 characters and the Y title below 24, the most that is kept of each when
  // a longer text is read, so the round trip must not lose the last one.
  std::strcpy(s.graph_title, "Sales, all regions 1990 to 1999 !!");  // 34
  std::strcpy(s.x_axis.title, "Month of the year (Jan to Dec) abc");   // 34
  std::strcpy(s.y_axis.title, "Dollars, in thousands...");             // 24
  std::strcpy(s.symbol_set, "sym\\mine.sym");
  s.grid = corvid::GRID_VERTICAL;
  // This assignment replaces the whole axis and empties its title, so the title has to be copied
  // in again afterwards. The same holds for the Y axis.
  s.x_axis = {"", 7.25, -1.5, 1234.5678912, 0.125, corvid::FORMAT_PERCENT, 4};
  std::strcpy(s.x_axis.title, "Month of the year (Jan to Dec) abc");
  // Mixes automatic values with given ones: the automatic lower bound and spacing travel through
  // the file as the ordinary numbers 9.9e30 and -9.9e30.
  s.y_axis = {"", 0.5, corvid::AUTO_LOWER, 1e-20, corvid::AUTO_SPACING, corvid::FORMAT_CURRENCY, 0};
  std::strcpy(s.y_axis.title, "Dollars, in thousands...");

  corvid::DataSet* d = data_sets;
  d[0].kind = corvid::KIND_TEXT_NUMERIC;
  d[0].count = 3;
  d[0].representation = corvid::REP_LINES;
  d[0].has_legend = true;
  std::strcpy(d[0].legend_title, "North");
  // Seven significant digits, one more than "%g" keeps; the two thirds in the next point lose
  // digits in the same way. The third label has 20 characters, the longest that is read back
  // whole.
  d[0].points[0] = {"Jan", 0, 1000001};
  d[0].points[1] = {"", 0, 2.0 / 3.0};
  d[0].points[2] = {"a label of 20 chars!", 0, -12.5};

  d[1].kind = corvid::KIND_NUMERIC_NUMERIC;
  // The largest count a file may hold; 101 is refused.
  d[1].count = 100;
  d[1].representation = corvid::REP_SYMBOLS;
  for (int p = 0; p < 100; ++p) d[1].points[p] = {"", p * 1.1, std::sqrt(p) * 1e5};

  d[2].kind = corvid::KIND_NUMERIC_NUMERIC;
  // A set without points still writes its legend title, and the next set's line follows directly.
  d[2].count = 0;
  d[2].has_legend = true;
  std::strcpy(d[2].legend_title, "Empty, but with a title");

  d[3].kind = corvid::KIND_TEXT_NUMERIC;
  d[3].count = 1;
  // The flag must come back as true even though the title is "", so the reader cannot tell a
  // legend by its text.
  d[3].has_legend = true;  // a legend whose title is empty
  // The blanks at both ends lie inside the quotes and must survive.
  d[3].points[0] = {" spaced ", 0, 0};

  d[4].kind = corvid::KIND_NUMERIC_NUMERIC;
  d[4].count = 2;
  d[4].representation = corvid::REP_LINES;
  // These values make "%g" change to its exponent form for very small and very large numbers, and
  // the last one needs all three exponent digits.
  d[4].points[0] = {"", -1e-7, 123456789};
  d[4].points[1] = {"", 0.0001, -1e300};
}

// Checks the bytes first and the values second, so that a mistake made alike in writing and in
// reading cannot cancel out.
TEST(SaveFile, SaveThenXtractGivesBackEveryField) {
  TempDir dir(true);
  State saved;
  {
    Headless h;
    fill_every_field();
    saved = snapshot();
    ASSERT_EQ(save(h, "all.sav"), Headless::Ended::Quit);
  }
  std::string bytes = dir.read("all.sav");
  // Runs from the graph type line to the third point of the second set. "4 3" is four digits and
  // the percent format, and "3 0 0 1" is three points, Text-Numeric, lines, with a legend. Text
  // points are written as label and y, numeric ones as x and y, so point 2 of the second set is
  // "2.2 141421".
  EXPECT_NE(bytes.find("\r\n3 1\r\n7.250000 -1.500000e+000 1.234568e+003 1.250000e-001 4 3\r\n"
                       "0.500000 9.900000e+030 1.000000e-020 -9.900000e+030 0 2\r\n"
                       "3 0 0 1 \"North\"\r\n\"Jan\" 1e+006\r\n\"\" 0.666667\r\n"
                       "\"a label of 20 chars!\" -12.5\r\n100 1 1 0\r\n0 0\r\n1.1 100000\r\n2.2 141421\r\n"),
            std::string::npos)
      << bytes;
  // The last three sets up to the closing Ctrl-Z. The title stands on the set's own line, after
  // flag 1; where the flag is 0, as in "2 1 0 0", no title follows.
  EXPECT_NE(bytes.find("\r\n0 1 2 1 \"Empty, but with a title\"\r\n1 0 2 1 \"\"\r\n\" spaced \" 0\r\n"
                       "2 1 0 0\r\n-1e-007 1.23457e+008\r\n0.0001 -1e+300\r\n\x1A"),
            std::string::npos)
      << bytes;
  EXPECT_EQ(bytes.back(), '\x1A');

  // What comes back: six significant digits for points, seven for bounds
  // and spacings, six decimals for lengths.
  State want = saved;
  // The expected state gets the same rounding as the file, field by field with the format each is
  // written in, because the comparison is exact.
  for (corvid::AxisSettings* a : {&want.settings.x_axis, &want.settings.y_axis}) {
    a->length = through("%f", a->length);
    a->lower = through("%e", a->lower);
    a->upper = through("%e", a->upper);
    a->spacing = through("%e", a->spacing);
  }
  // Rounds unused slots too, which does no harm because the comparison stops at each count.
  for (corvid::DataSet& ds : want.sets)
    for (corvid::DataPoint& p : ds.points) {
      p.x = through("%g", p.x);
      p.y = through("%g", p.y);
    }
  EXPECT_EQ(want.sets[0].points[0].y, 1e6) << "one million and one comes back as one million";
  EXPECT_EQ(want.sets[0].points[1].y, 0.666667);
  // 1234.5678912 is written as 1.234568e+003, which keeps seven significant digits.
  EXPECT_EQ(want.settings.x_axis.upper, 1234.568);

  Headless h;
  // The file was saved as "all.sav", so this also shows that names are matched without regard to
  // case.
  ASSERT_EQ(xtract(h, "ALL.SAV"), Headless::Ended::Quit);
  expect_state_eq(want, snapshot(), "round trip");
  // The whole main screen is drawn again with the new values.
  EXPECT_EQ(h.text_at(0, 34, 11), "C O R V I D");
  EXPECT_EQ(h.text_at(5, 14, 10), "Line Graph");
  // The screen shows the first 25 of the title's 34 characters.
  EXPECT_EQ(h.text_at(5, 54, 25), "Sales, all regions 1990 t");
  // The line of the second set, built at its full width of 60: the count is padded to 27 columns
  // so that the data type starts at column 41 of the screen.
  std::string status = "Number of points = 100";
  status.resize(27, ' ');
  status += "Data type = Numeric-Numeric";
  status.resize(60, ' ');
  EXPECT_EQ(h.text_at(14, 14, 60), status);
}

// Reading writes just the slots the file has points for and sets the count; it does not clear the
// rest. With five points before and two in the file, slots 2 to 4 keep 10 * p and 20 * p, hence
// the 20 and the 80.
TEST(SaveFile, XtractKeepsSlotsBeyondTheNewCount) {
  TempDir dir(true);
  dir.write("two.sav",
            "\"DS\" \"\" \"\" \"\" \"set1.sym\"\r\n0 3\r\n6 1 2 3 2 0\r\n6 1 2 3 2 0\r\n"
            "2 1 2 0\r\n1 2\r\n3 4\r\n0 0 2 0\r\n0 0 2 0\r\n0 0 2 0\r\n0 0 2 0\r\n\x1A");
  Headless h;
  data_sets[0].kind = corvid::KIND_NUMERIC_NUMERIC;
  data_sets[0].count = 5;
  for (int p = 0; p < 5; ++p) data_sets[0].points[p] = {"", 10.0 * p, 20.0 * p};
  ASSERT_EQ(xtract(h, "two"), Headless::Ended::Quit);
  EXPECT_EQ(data_sets[0].count, 2);
  EXPECT_EQ(data_sets[0].points[1].x, 3);
  EXPECT_EQ(data_sets[0].points[2].x, 20) << "unseen, but kept";
  EXPECT_EQ(data_sets[0].points[4].y, 80);
}

// The state the hand-made "Rainfall" files hold.
void expect_rainfall(const char* title, const std::string& what) {
  EXPECT_STREQ(settings.graph_title, title) << what;
  EXPECT_STREQ(settings.x_axis.title, "Month") << what;
  EXPECT_STREQ(settings.y_axis.title, "mm") << what;
  EXPECT_STREQ(settings.symbol_set, "rain.sym") << what;
  EXPECT_EQ(settings.graph_type, corvid::GRAPH_LINE) << what;
  EXPECT_EQ(settings.grid, corvid::GRID_BOTH) << what;
  corvid::AxisSettings x = {"Month", 5.5, 0, 100, 10, corvid::FORMAT_PERCENT, 1};
  corvid::AxisSettings y = {"mm", 4, -10, 15, 2.5, corvid::FORMAT_SCIENTIFIC, 0};
  expect_axis_eq(x, settings.x_axis, what + " x axis");
  expect_axis_eq(y, settings.y_axis, what + " y axis");
  const corvid::DataSet& a = data_sets[0];
  // The three sets checked are a text set with points, an empty one and a numeric one, so a set
  // read out of step would spoil the ones after it.
  EXPECT_EQ(a.count, 2) << what;
  EXPECT_EQ(a.kind, corvid::KIND_TEXT_NUMERIC) << what;
  EXPECT_EQ(a.representation, corvid::REP_SYMBOLS) << what;
  EXPECT_TRUE(a.has_legend) << what;
  EXPECT_STREQ(a.legend_title, "North") << what;
  EXPECT_STREQ(a.points[0].label, "Jan") << what;
  EXPECT_EQ(a.points[0].y, 12.5) << what;
  EXPECT_STREQ(a.points[1].label, "Feb") << what;
  EXPECT_EQ(a.points[1].y, 7) << what;
  const corvid::DataSet& b = data_sets[1];
  EXPECT_EQ(b.count, 0) << what;
  EXPECT_EQ(b.kind, corvid::KIND_NUMERIC_NUMERIC) << what;
  EXPECT_EQ(b.representation, corvid::REP_LINES) << what;
  const corvid::DataSet& c = data_sets[2];
  EXPECT_EQ(c.count, 1) << what;
  EXPECT_EQ(c.kind, corvid::KIND_NUMERIC_NUMERIC) << what;
  EXPECT_EQ(c.points[0].x, 3.5) << what;
  EXPECT_EQ(c.points[0].y, -2) << what;
}

TEST(SaveFile, HandMadeFilesAreReadFieldByField) {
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
    // Turned off beforehand, so that the legend found afterwards must have come from the file.
    data_sets[0].has_legend = false;
    ASSERT_EQ(xtract(h, "hand"), Headless::Ended::Quit) << c.fixture;
    expect_rainfall(c.title, c.fixture);
  }
}

TEST(SaveFile, ANumberThatDoesNotConvertKeepsTheOldValues) {
  TempDir dir(true);
  dir.write("bad.sav", corvid_test::read_fixture("corvid/data/fixtures/bad_number.sav"));
  Headless h;
  // Each field gets a value of its own, so that one overwritten or swapped by mistake shows up.
  settings.x_axis = {"", 1, -5, -6, -7, corvid::FORMAT_CURRENCY, 8};
  settings.y_axis.length = 3;
  data_sets[0].count = 2;
  data_sets[0].kind = corvid::KIND_NUMERIC_NUMERIC;
  // Taken after the changes above, since these are the values the command has to keep.
  State before = snapshot();
  ASSERT_EQ(xtract(h, "bad"), Headless::Ended::Quit);
  // Read before the bad field:
  EXPECT_STREQ(settings.graph_title, "Titled");
  EXPECT_EQ(settings.graph_type, corvid::GRAPH_BAR);
  EXPECT_EQ(settings.grid, corvid::GRID_HORIZONTAL);
  EXPECT_EQ(settings.x_axis.length, 7);
  // From the bad field on, no number converts, since no quoted string
  // follows to move the reading on.
  State want = before;
  // Starts from the settings as they are now, because the fields read before the bad number are
  // checked above. The axes then go back to their old values, except for the X length of 7, which
  // was read in time.
  want.settings = settings;
  want.settings.x_axis = before.settings.x_axis;
  want.settings.x_axis.length = 7;
  want.settings.y_axis = before.settings.y_axis;
  expect_state_eq(want, snapshot(), "bad number");
  EXPECT_EQ(h.text_at(5, 54, 6), "Titled") << "the main screen is drawn again";
}

// Looking for the next opening quote skips whatever lies before it. After the bad value of point
// "b", the label "c" is found this way, and its value and the whole next set are read in step
// again.
TEST(SaveFile, AQuotedStringMovesTheReadingOnAfterABadNumber) {
  TempDir dir(true);
  dir.write("re.sav", corvid_test::read_fixture("corvid/data/fixtures/resync_at_quote.sav"));
  Headless h;
  // A mark that shows whether the value was left alone; a zero could not be told from a cleared
  // field.
  data_sets[0].points[1].y = 42;
  ASSERT_EQ(xtract(h, "re"), Headless::Ended::Quit);
  const corvid::DataSet& a = data_sets[0];
  ASSERT_EQ(a.count, 3);
  EXPECT_STREQ(a.points[1].label, "b");
  EXPECT_EQ(a.points[1].y, 42) << "the value that did not convert";
  EXPECT_STREQ(a.points[2].label, "c");
  EXPECT_EQ(a.points[2].y, 3);
  EXPECT_EQ(data_sets[1].count, 1);
  EXPECT_EQ(data_sets[1].points[0].x, 4);
  EXPECT_EQ(data_sets[1].points[0].y, 5);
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
  // A negative line number leaves the start-up file as it is.
  if (line >= 0) lines[static_cast<size_t>(line)] = text;
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s + "\x1A";
}

// The bad code may stand anywhere, even in the last set, and still nothing before it may be taken
// over. A count must be 0 to 100; 32768 would turn into -32768 in a signed 16-bit number, and it
// is refused as well. Kind, legend flag and digits are missing from this list because odd values
// there are accepted.
TEST(SaveFile, FilesThatAreNoSaveFilesOrHoldUnusableCodesAreRefused) {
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
      {"graph type 5", start_up_with(1, "5 3")},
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
    fill_every_field();
    State before = snapshot();
    // The keys end with the name, so the run stops while the message waits for its key and the
    // screen can be looked at.
    ASSERT_EQ(xtract(h, "odd"), Headless::Ended::ScriptEnded) << c.what;
    EXPECT_EQ(h.trimmed_row(20), "Invalid save file...press any key to continue") << c.what;
    EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT) << c.what;
    expect_state_eq(before, snapshot(), c.what);
    // The comparison above stops at each count; the raw bytes also show a write into a slot past
    // it.
    EXPECT_EQ(std::memcmp(&before.sets, data_sets, sizeof before.sets), 0) << c.what;
    // After the key the command ends without drawing the main screen.
    Headless again;
    fill_every_field();
    // The blank after the carriage return is the key that the message waits for.
    again.keys("odd\r ");
    EXPECT_EQ(again.run([] { corvid::xtract_command(); }), Headless::Ended::Quit) << c.what;
    // Row 0 would hold the program's title if the main screen had been drawn.
    EXPECT_EQ(again.trimmed_row(0), "") << c.what;
  }
}

// Every case starts from the filled state, so a check for a kept value looks for what
// fill_every_field put there, such as the Y length of 0.5.
TEST(SaveFile, OddButUsableFieldsAreTakenSafely) {
  struct Case {
    const char* what;
    std::string bytes;
    // A plain function pointer, which the lambdas convert to because they capture nothing; they
    // read the globals directly.
    void (*check)(const std::string& what);
  };
  const Case cases[] = {
      {"magic that goes on", start_up_with(0, "\"DSX\" \"t\" \"\" \"\" \"a\""),
       [](const std::string& w) { EXPECT_STREQ(settings.graph_title, "t") << w; }},
      {"any non-zero kind is Numeric-Numeric", start_up_with(4, "2 7 2 0\r\n1 2\r\n3 4"),
       [](const std::string& w) {
         // The 7 is stored as the one numeric code, and the two lines of points that follow are
         // read as pairs of numbers.
         EXPECT_EQ(data_sets[0].kind, corvid::KIND_NUMERIC_NUMERIC) << w;
         EXPECT_EQ(data_sets[0].points[1].x, 3) << w;
         EXPECT_EQ(data_sets[1].count, 0) << w << ": the next set is read in step";
       }},
      {"any non-zero legend flag", start_up_with(5, "0 0 2 -3 \"West\""),
       [](const std::string& w) {
         EXPECT_TRUE(data_sets[1].has_legend) << w;
         EXPECT_STREQ(data_sets[1].legend_title, "West") << w;
       }},
      {"legend flag 0 removes the title", start_up_with(-1, ""),
       [](const std::string& w) {
         // The filled state has the title "North" here, so the empty text shows that the flag
         // cleared it.
         EXPECT_FALSE(data_sets[0].has_legend) << w;
         EXPECT_STREQ(data_sets[0].legend_title, "") << w;
       }},
      {"long texts are cut and the rest skipped",
       start_up_with(0, "\"DS\" \"" + std::string(40, 'g') + "\" \"\" \"" + std::string(30, 'y') +
                            "\" \"abcdefghijklmnopq\""),
       [](const std::string& w) {
         EXPECT_EQ(std::string(settings.graph_title), std::string(34, 'g')) << w;
         EXPECT_EQ(std::string(settings.y_axis.title), std::string(24, 'y')) << w;
         EXPECT_STREQ(settings.symbol_set, "abcdefghijklmn") << w;
         // The grid comes after the strings in the file, so a right value here shows that the
         // cut-off ends of the texts were passed over and not read as fields.
         EXPECT_EQ(settings.grid, corvid::GRID_NEITHER) << w;
       }},
      {"labels and legends are cut",
       start_up_with(4, "1 0 2 1 \"" + std::string(30, 'L') + "\"\r\n\"" + std::string(25, 'p') + "\" 5"),
       [](const std::string& w) {
         EXPECT_EQ(std::string(data_sets[0].legend_title), std::string(24, 'L')) << w;
         EXPECT_EQ(std::string(data_sets[0].points[0].label), std::string(20, 'p')) << w;
         // The value follows the label's closing quote, so it is right only if the five surplus
         // letters were skipped.
         EXPECT_EQ(data_sets[0].points[0].y, 5) << w;
       }},
      {"digits brought into 0 to 9", start_up_with(2, "6 1 2 3 15 0"),
       [](const std::string& w) { EXPECT_EQ(settings.x_axis.digits, 9) << w; }},
      {"reals in any form", start_up_with(3, "+6.5E0 .5 -1e-002 25e+0003 -4 3"),
       [](const std::string& w) {
         // A plus sign, a missing leading zero and exponents of one to four digits are all read:
         // 25e+0003 gives 25000.
         expect_axis_eq({"", 6.5, 0.5, -0.01, 25000, corvid::FORMAT_PERCENT, 0}, settings.y_axis, w);
       }},
      {"file ends after the X axis", "\"DS\" \"cut\" \"\" \"\" \"s\" 2 1 1 2 3 4 5 1",
       [](const std::string& w) {
         // The six numbers after "2 1" fill the X axis and the file ends there. That is no error:
         // each field not reached keeps its old value, down to the hundred points of the second
         // set.
         EXPECT_EQ(settings.x_axis.length, 1) << w;
         EXPECT_EQ(settings.y_axis.length, 0.5) << w << ": not in the file, kept";
         EXPECT_EQ(data_sets[1].count, 100) << w;
         EXPECT_STREQ(data_sets[0].legend_title, "North") << w;
       }},
      {"file ends inside a label", "\"DS\" \"\" \"\" \"\" \"s\" 0 3 6 1 2 3 2 0 6 1 2 3 2 0 2 0 2 0 \"Ja",
       [](const std::string& w) {
         // The count was read before the file ended, so it stands although the second point never
         // came. The label without its closing quote is taken as far as it goes.
         EXPECT_EQ(data_sets[0].count, 2) << w;
         EXPECT_STREQ(data_sets[0].points[0].label, "Ja") << w;
         EXPECT_STREQ(data_sets[0].points[1].label, "") << w << ": not in the file, kept";
       }},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    dir.write("odd.sav", c.bytes);
    Headless h;
    fill_every_field();
    ASSERT_EQ(xtract(h, "odd"), Headless::Ended::Quit) << c.what;
    EXPECT_EQ(h.text_at(0, 34, 11), "C O R V I D") << c.what;
    c.check(c.what);
  }
}

TEST(SaveFile, NamesPromptsAndMessages) {
  TempDir dir(true);
  // The period in the directory's name keeps ".SAV" from being added, so the commands below really
  // try to open the directory.
  dir.make_dir("sub.");
  {
    Headless h;
    ASSERT_EQ(save(h, "state"), Headless::Ended::Quit);
    ASSERT_EQ(save(h, "state.bak"), Headless::Ended::Quit);
    ASSERT_EQ(save(h, "./plain"), Headless::Ended::Quit);
  }
  EXPECT_TRUE(dir.exists("state.SAV"));
  EXPECT_TRUE(dir.exists("state.bak"));
  EXPECT_TRUE(dir.exists("plain")) << "a period anywhere: nothing appended";
  // Three files and the directory.
  EXPECT_EQ(dir.entries(), 4);

  const struct {
    bool saving;
    const char* typed;
    const char* message;  // on row 20 while the key is awaited; "" none
  } cases[] = {
      {false, "STATE", ""},
      {false, "C:state.bak", ""},
      {false, "missing", "Can't open save file...press any key to continue"},
      {false, "sub.", "Can't open save file...press any key to continue"},
      {true, "sub.", "Can't open save file...press any key to continue"},
      {true, "no\\such\\x", "Can't open save file...press any key to continue"},
  };
  for (const auto& c : cases) {
    Headless h;
    fill_every_field();
    State before = snapshot();
    Headless::Ended ended = c.saving ? save(h, c.typed) : xtract(h, c.typed);
    if (c.message[0] == '\0') {
      EXPECT_EQ(ended, Headless::Ended::Quit) << c.typed;
      // A successful xtract is meant to change the state, so the comparison below is for the
      // failures alone.
      continue;
    }
    ASSERT_EQ(ended, Headless::Ended::ScriptEnded) << c.typed;
    EXPECT_EQ(h.trimmed_row(20), c.message) << c.typed;
    EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT) << c.typed;
    expect_state_eq(before, snapshot(), c.typed);
  }

  Headless h;
  h.keys("12345678901234567");
  h.run([] { corvid::xtract_command(); });
  EXPECT_EQ(h.trimmed_row(20), "Enter the name of the save file to be restored [.SAV]: 12345678901234");
  // Seventeen keys for a field of 14 characters: the last three are dropped, each with a beep.
  EXPECT_EQ(h.host().beeps(), 3);
  Headless s;
  s.keys("ab");
  s.run([] { corvid::save_command(); });
  EXPECT_EQ(s.trimmed_row(20),
            "Enter the name of the file to store the current graph state [.SAV]: ab");
  EXPECT_EQ(s.attr_at(20, 0), corvid::ATTR_BRIGHT);
}

// The old contents must outlast a write that breaks off halfway, so the test checks the file, the
// message and that nothing else was left in the directory.
TEST(SaveFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
  TempDir dir(true);
  dir.write("old.sav", kStartUpFile);
  Headless h;
  fill_every_field();  // far more than the limit below
  {
    // The limit lasts for this block alone, so that it covers the save but not the checks after
    // it.
    corvid_test::FileSizeLimit limit(200);
    ASSERT_EQ(save(h, "old"), Headless::Ended::ScriptEnded);
  }
  EXPECT_EQ(h.trimmed_row(20), "Can't write save file...press any key to continue");
  EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT);
  EXPECT_EQ(dir.read("old.sav"), kStartUpFile);
  EXPECT_EQ(dir.entries(), 1) << "no temporary file is left";
}

}  // namespace
