/*
 * Plays scripted keys into the Input command on a headless screen and checks the points it stores,
 * its messages and the redrawn field of set A. A script names the set, the source (k or d) and the
 * kind (t or n), then gives values or a file name; input() plays it into a fresh chart and copies
 * out what is left. A script that runs out stops the command at its next wait, which is how
 * prompts and messages are examined. input_file() does this for each wait that one data file
 * causes.
 */
#include "corvid/commands/input_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "corvid/shell/console.h"
#include "corvid/state/chart_state.h"
#include "tests/support/headless_driver.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::Headless;
using corvid_test::TempDir;

// ---- The Input command ----------------------------------------------------

// What one run of the command left: rows 20 and 21 (and their attributes at
// column 0) when it ended or waited for the key the script lacked, set A,
// its main screen field, and the beeps.
struct Outcome {
  Headless::Ended ended;
  std::string row20, row21, field;
  uint8_t attr20, attr21;
  int beeps;
  corvid::DataSet set;
};

// Every call has its own Headless, so nothing carries over between runs. The optional setup
// changes the chart before the first key. The set is copied into the Outcome because the chart
// goes away with h on return.
Outcome input(const std::string& keys, const std::function<void(corvid::ChartState&)>& setup = {}) {
  Headless h;
  corvid::ChartState& state = h.state;
  if (setup) setup(state);
  h.keys(keys);
  Outcome o;
  o.ended = h.run(corvid::input_command);
  o.row20 = h.trimmed_row(20);
  o.row21 = h.trimmed_row(21);
  o.attr20 = h.attr_at(20, 0);
  o.attr21 = h.attr_at(21, 0);
  o.field = h.trimmed_row(13);
  // The field of set A begins at column 14 of row 13. A shorter row gives an empty field, which
  // the tests read as not redrawn, since input() itself draws no main screen.
  o.field.erase(0, o.field.size() < 14 ? o.field.size() : 14);
  o.beeps = h.host().beeps();
  o.set = state.data_sets[0];
  return o;
}

// The main screen's status text of a set that holds points.
std::string status(int count, const char* kind) {
  // The kind stands at a fixed place whatever the count: "Number of points = 3" has 20 characters,
  // the text for 100 has 22, and both are padded to 27.
  std::string s = "Number of points = " + std::to_string(count);
  s.resize(27, ' ');
  return s + "Data type = " + kind;
}

// Set A with three Numeric-Numeric points, shown on the main screen.
void three_numeric_points(corvid::ChartState& state) {
  corvid::DataSet& ds = state.data_sets[0];
  ds.kind = corvid::KIND_NUMERIC_NUMERIC;
  ds.count = 3;
  for (int i = 0; i < 3; ++i) ds.points[i] = {"", 10.0 + i, 20.0 + i};
}

// The scripts quit from the set menu, the source menu and, under both sources, the kind menu; the
// last one uses Enter in place of letters.
TEST(InputCommand, QuitInAnyMenuChangesNothing) {
  for (const char* keys : {"q", "aq", "adq", "akq", "\r\rq"}) {
    Outcome o = input(keys, three_numeric_points);
    EXPECT_EQ(o.ended, Headless::Ended::Quit) << keys;
    EXPECT_EQ(o.set.count, 3) << keys;
    EXPECT_EQ(o.set.kind, corvid::KIND_NUMERIC_NUMERIC) << keys;
    EXPECT_EQ(o.field, "") << keys << ": nothing redrawn";
  }
}

TEST(InputCommand, KeyboardPromptsStandAtTheirCells) {
  const struct {
    const char* keys;
    std::string row21;
    int cursor_col;
  } cases[] = {
      {"akt", "Enter label for point 1:", 25},
      {"akt\r", "Enter label for point 1:", 25},  // an empty label is asked again
      {"aktJan\r", "Enter label for point 1: Jan" + std::string(12, ' ') + "Enter value for point 1:", 65},
      {"aktJan\rten\r", "Enter label for point 1:", 25},
      {"aktJan\r10\r", "Enter label for point 2:", 25},
      {"akn", "Enter X value for point 1:", 27},
      {"akn1\r", "Enter X value for point 1: 1" + std::string(12, ' ') + "Enter Y value for point 1:", 67},
      {"aknx\r", "Enter X value for point 1:", 27},
      {"akn1\r\r", "Enter X value for point 1:", 27},
      {"akn1\r2\r", "Enter X value for point 2:", 27},
  };
  // The columns follow from the prompt lengths: "Enter label for point 1:" has 24 characters, so
  // typing starts at column 25 after one blank. With "Jan" and 12 blanks the second prompt starts
  // at 25 + 3 + 12 = 40, and its 24 characters and a blank put the cursor at 65; the 26 of the Y
  // prompt put it at 67. A refused value leads back to the first prompt of the same point.
  for (const auto& c : cases) {
    Headless h;
    h.keys(c.keys);
    ASSERT_EQ(h.run(corvid::input_command), Headless::Ended::ScriptEnded) << c.keys;
    EXPECT_EQ(h.trimmed_row(20), "Type Ctrl Z <RET> when done...") << c.keys;
    EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT) << c.keys;
    EXPECT_EQ(h.trimmed_row(21), c.row21) << c.keys;
    EXPECT_EQ(h.attr_at(21, 0), corvid::ATTR_NORMAL) << c.keys;
    EXPECT_EQ(h.screen().cursor_row(), 21) << c.keys;
    EXPECT_EQ(h.screen().cursor_col(), c.cursor_col) << c.keys;
  }
}

// Each script replaces three points set beforehand, so the new count and kind show that entry
// starts over instead of appending. A point counts once both its parts are accepted: Ctrl-Z at the
// value drops the label already typed, and so does a bad or empty value. A number is taken from
// the front of the text, so 20.5x gives 20.5, while ten is refused.
TEST(InputCommand, KeyboardEntryFillsTheSetFromPointOne) {
  const struct {
    const char* what;
    std::string keys;  // after the set and source; \x1A is Ctrl-Z
    int16_t kind;
    int count;
    std::vector<corvid::DataPoint> points;
  } cases[] = {
      {"text", "tJan\r10\rFeb\r20.5x\r\x1A\r", 0, 2, {{"Jan", 0, 10}, {"Feb", 0, 20.5}}},
      {"text: empty label and bad value ask again", "t\rJan\rten\rJan\r\r  Jan \r-1\r\x1A\r", 0, 1,
       {{"  Jan ", 0, -1}}},
      {"text: Ctrl-Z at the value", "tJan\r1\rFeb\r\x1A\r", 0, 1, {{"Jan", 0, 1}}},
      {"text: label cut at 20, quotes refused", "t12345\"67890123456789012345\r7\r\x1A\r", 0, 1,
       {{"12345678901234567890", 0, 7}}},
      {"numeric", "n1\r2\r-3e2\r.5\r\x1A\r", 1, 2, {{"", 1, 2}, {"", -300, 0.5}}},
      {"numeric: bad Y asks X again", "n1\ry\r4\r5\r\x1A\r", 1, 1, {{"", 4, 5}}},
      {"numeric: Ctrl-Z at Y", "n1\r2\r3\r\x1A\r", 1, 1, {{"", 1, 2}}},
      {"Ctrl-Z first empties the set", "t\x1A\r", 0, 0, {}},
  };
  for (const auto& c : cases) {
    // The space after the script dismisses the final message. In the case with a quote inside the
    // label, the refused quote uses up none of the 20 places, so the label ends at its twentieth
    // digit.
    Outcome o = input("ak" + c.keys + " ", three_numeric_points);
    ASSERT_EQ(o.ended, Headless::Ended::Quit) << c.what;
    EXPECT_EQ(o.set.kind, c.kind) << c.what;
    ASSERT_EQ(o.set.count, c.count) << c.what;
    for (int i = 0; i < c.count; ++i) {
      // Just the member that the kind uses is compared; the table's x of 0 beside a label and its
      // empty label beside an x are fillers.
      if (c.kind == 0) {
        EXPECT_STREQ(o.set.points[i].label, c.points[i].label) << c.what;
      } else {
        EXPECT_EQ(o.set.points[i].x, c.points[i].x) << c.what;
      }
      EXPECT_EQ(o.set.points[i].y, c.points[i].y) << c.what;
    }
  }
}

TEST(InputCommand, FinalMessageThenTheSetFieldIsRedrawn) {
  // The script ends at the final message, which separates what is done before the wait (the count)
  // from what is done after it (the field).
  Outcome waiting = input("akn1\r2\r3\r4\r\x1A\r", three_numeric_points);
  EXPECT_EQ(waiting.ended, Headless::Ended::ScriptEnded);
  EXPECT_EQ(waiting.row20, "2 points read... Press any key to continue");
  EXPECT_EQ(waiting.attr20, corvid::ATTR_BRIGHT);
  EXPECT_EQ(waiting.row21, "");
  EXPECT_EQ(waiting.set.count, 2) << "the count is written before the message";
  EXPECT_EQ(waiting.field, "") << "the field is redrawn after the key";

  Outcome done = input("akt\x1A\r" "x", three_numeric_points);
  EXPECT_EQ(done.ended, Headless::Ended::Quit);
  EXPECT_EQ(done.field, "Number of points = 0");

  done = input("akn1\r2\r\x1A\r" "x");
  EXPECT_EQ(done.field, status(1, "Numeric-Numeric"));
}

TEST(InputCommand, HundredTypedPointsEndEntryByThemselves) {
  std::string keys = "akn";
  // Point i is typed as i and 2i with no Ctrl-Z at the end, so the hundredth point itself must
  // stop the entry.
  for (int i = 0; i < 100; ++i) keys += std::to_string(i) + "\r" + std::to_string(i * 2) + "\r";
  Outcome o = input(keys);
  EXPECT_EQ(o.ended, Headless::Ended::ScriptEnded);
  EXPECT_EQ(o.row20, "100 points read... Press any key to continue");
  EXPECT_EQ(o.set.count, 100);
  EXPECT_EQ(o.set.points[99].x, 99);
  EXPECT_EQ(o.set.points[99].y, 198);
}

// ---- Data files -------------------------------------------------------------

std::string numeric_lines(int n) {
  // Record i holds i and 10i, counted from 1, so its x is also its record number and its slot plus
  // one.
  std::string s;
  for (int i = 1; i <= n; ++i) s += std::to_string(i) + "," + std::to_string(i * 10) + "\r\n";
  return s;
}

struct Screen {
  std::string row20, row21;
};

// Runs the data file entry of set A once for every key wait, checking the
// screen at each, then to its end; returns the last outcome.
Outcome input_file(const std::string& what, const std::string& bytes, char kind,
                   const std::vector<Screen>& waits, const std::string& typed = "in") {
  TempDir dir(true);
  dir.write("in.dat", bytes);
  std::string keys = std::string("ad") + kind + typed + "\r";
  // The command runs again from the start for each wait, with one more space to dismiss the
  // messages before it. With two waits the scripts carry no space, one space and finally two, and
  // the last run must end in Quit.
  for (size_t i = 0; i < waits.size(); ++i) {
    Outcome o = input(keys + std::string(i, ' '), three_numeric_points);
    EXPECT_EQ(o.ended, Headless::Ended::ScriptEnded) << what << " wait " << i;
    EXPECT_EQ(o.row20, waits[i].row20) << what << " wait " << i;
    EXPECT_EQ(o.row21, waits[i].row21) << what << " wait " << i;
    EXPECT_EQ(o.attr20, corvid::ATTR_BRIGHT) << what << " wait " << i;
    if (!waits[i].row21.empty()) {
      EXPECT_EQ(o.attr21, corvid::ATTR_BRIGHT) << what << " wait " << i;
    }
  }
  Outcome o = input(keys + std::string(waits.size(), ' '), three_numeric_points);
  EXPECT_EQ(o.ended, Headless::Ended::Quit) << what;
  return o;
}

const char kPress[] = "Press any key to continue...";

// %g keeps six significant digits, so a date read as a fraction of a year is compared roughly:
// 2001.4986 would print as 2001.5.
std::string number_text(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

Screen final_count(int n) { return {std::to_string(n) + " points read... Press any key to continue", ""}; }

TEST(InputCommand, DataFilesAndTheirMessages) {
  // Record 101 is bad on purpose: reading stops once the set is full, so no error for it may
  // appear.
  std::string hundred_then_bad = numeric_lines(100) + "not a record\r\n";
  std::string four_good = numeric_lines(4);
  const struct {
    const char* what;
    std::string bytes;
    char kind;
    std::vector<Screen> waits;
    int count;
  } cases[] = {
      {"good numeric file", numeric_lines(3), 'n', {final_count(3)}, 3},
      {"empty file", "", 'n', {final_count(0)}, 0},
      {"Ctrl-Z first", "\x1A" + numeric_lines(3), 'n', {final_count(0)}, 0},
      {"blank line as record 5", four_good + "\r\n" + numeric_lines(2), 'n',
       {{"Error reading record 5", kPress}, final_count(4)}, 4},
      {"blank last line", four_good + "\r\n", 'n', {{"Error reading record 5", kPress}, final_count(4)}, 4},
      {"last line without a line end", four_good + "5 50", 'n',
       {{"Error reading record 5", kPress}, final_count(4)}, 4},
      {"bad first record", "\"text\" 1\r\n", 'n', {{"Error reading record 1", kPress}, final_count(0)}, 0},
      {"exactly 100", numeric_lines(100), 'n',
       {{"Data set full: 100 points read", kPress}, final_count(100)}, 100},
      {"150 records, 101 on never read", hundred_then_bad + numeric_lines(49), 'n',
       {{"Data set full: 100 points read", kPress}, final_count(100)}, 100},
      {"text file", corvid_test::read_fixture("corvid/data/fixtures/text_records.dat"), 't',
       {final_count(5)}, 5},
      {"text record without a value", "\"a\" 1\r\n\"b\"\r\n", 't',
       {{"Error reading record 2", kPress}, final_count(1)}, 1},
  };
  // An unreadable record ends the reading: those before it stay, good ones after it are not taken,
  // and the final count follows the error as a second wait. A last line without a line end is such
  // a record even with both numbers present. The full message comes at exactly 100 records too.
  for (const auto& c : cases) {
    Outcome o = input_file(c.what, c.bytes, c.kind, c.waits);
    EXPECT_EQ(o.set.count, c.count) << c.what;
    EXPECT_EQ(o.set.kind, c.kind == 'n' ? 1 : 0) << c.what;
  }
}

TEST(InputCommand, DataFilePointsLandInTheirSlots) {
  Outcome o = input_file("150 records", numeric_lines(150), 'n',
                         {{"Data set full: 100 points read", kPress}, final_count(100)});
  for (int i : {0, 41, 99}) {
    EXPECT_EQ(o.set.points[i].x, i + 1);
    EXPECT_EQ(o.set.points[i].y, (i + 1) * 10);
  }
  EXPECT_EQ(o.field, status(100, "Numeric-Numeric"));

  // Text-Numeric data into a set that held Numeric-Numeric data: the kind is
  // replaced, and a slot never filled reads as an empty label.
  o = input_file("text over numeric", "\"North\" 1\r\n\"\" 2\r\n", 't', {final_count(2)});
  EXPECT_STREQ(o.set.points[0].label, "North");
  EXPECT_STREQ(o.set.points[1].label, "");
  EXPECT_EQ(o.set.points[2].x, 12) << "slots beyond the count keep what they held";
  EXPECT_EQ(o.field, status(2, "Text-Numeric"));
}

// A data file that is CSV by its content, and whose first record is bad,
// is read as --csv reads it: its first column of values into the set, at
// most 100 points, with the messages of a data file of records.
TEST(InputCommand, CsvDataFiles) {
  std::string long_csv = "day,rain\n";
  for (int r = 1; r <= 150; ++r) long_csv += std::to_string(r) + "," + std::to_string(r * 10) + "\n";
  const struct {
    const char* what;
    std::string bytes;
    char kind;
    std::vector<Screen> waits;
    std::vector<std::string> points;  // "x=y" or "label=y"
  } cases[] = {
      {"a header and two columns of values: the first", "x,y,z\n1,10,100\n2.5,20,200\n", 'n', {final_count(2)},
       {"1=10", "2.5=20"}},
      {"semicolons, decimal commas and a missing value", "Monat;Regen\r\nJan;10,5\r\nFeb;NA\r\nM\xC3\xA4r;3\r\n", 't',
       {final_count(2)}, {"Jan=10.5", "M\x84r=3"}},
      {"dates as years", "when,v\n2001-07-02,4\n", 'n', {final_count(1)}, {"2001.5=4"}},
      {"150 rows: the first 100, never averaged", long_csv, 'n',
       {{"Data set full: 100 points read", kPress}, final_count(100)}, {}},
      {"a cell that is no number: the file's line", "x,y\n1,2\n2,oops\n", 'n',
       {{"Error reading record 3", kPress}, final_count(0)}, {}},
      {"labels where numbers were chosen", "Jan,10\n", 'n', {{"Error reading record 1", kPress}, final_count(0)},
       {}},
  };
  // Lines are counted with the header, so "2,oops" is record 3. Unlike a file of records, a CSV
  // file with a bad cell yields no points, not even the good row before it. A row whose value is
  // missing takes no slot: the row after "Feb;NA" lands in slot 1.
  for (const auto& c : cases) {
    Outcome o = input_file(c.what, c.bytes, c.kind, c.waits);
    EXPECT_EQ(o.set.kind, c.kind == 'n' ? 1 : 0) << c.what;
    std::vector<std::string> points;
    // An empty list in the table means the points are not compared; the count is still checked
    // through the final message.
    for (int p = 0; p < o.set.count && !c.points.empty(); ++p) {
      char text[64];
      std::snprintf(text, sizeof text, "%g", o.set.points[p].y);
      points.push_back((c.kind == 'n' ? number_text(o.set.points[p].x) : o.set.points[p].label) + "=" +
                       text);
    }
    EXPECT_EQ(points, c.points) << c.what;
  }
  Outcome o = input_file("150 rows", long_csv, 'n', {{"Data set full: 100 points read", kPress}, final_count(100)});
  // Row 100 holds 100 and 1000; an average over the 150 rows would put other values in the last
  // slot.
  EXPECT_EQ(o.set.points[99].x, 100);
  EXPECT_EQ(o.set.points[99].y, 1000);
  // A file of records with commas between its numbers stays records, its
  // bad record where it always was.
  o = input_file("records with commas", "1,10\r\n2,20\r\nx,y\r\n", 'n',
                 {{"Error reading record 3", kPress}, final_count(2)});
  EXPECT_EQ(o.set.points[1].y, 20);
}

TEST(InputCommand, DataFileNamesAndTheDefaultExtension) {
  const struct {
    const char* typed;
    bool found;
  } cases[] = {
      {"in", true},          // in.DAT finds in.dat
      {"IN", true},
      {"in.dat", true},
      {"./in.dat", true},
      {"C:IN.DAT", true},
      {"in.", false},        // a period: nothing appended
      {"./in", false},
      {"missing", false},
  };
  // The file on disk is in.dat, and case does not matter in finding it. A period anywhere in the
  // name stops the extension, so "./in" is looked up as it stands and fails.
  for (const auto& c : cases) {
    if (c.found) {
      Outcome o = input_file(c.typed, numeric_lines(2), 'n', {final_count(2)}, c.typed);
      EXPECT_EQ(o.set.count, 2) << c.typed;
    } else {
      Outcome o = input_file(c.typed, numeric_lines(2), 'n',
                             {{"Can't open input file...press any key to continue", ""}}, c.typed);
      EXPECT_EQ(o.set.count, 3) << c.typed << ": points and count kept";
      EXPECT_EQ(o.set.points[0].x, 10) << c.typed;
      // The set was Numeric-Numeric and 'n' asks for the same, so the kind looks unchanged here;
      // the next test picks 't' to show that it is written.
      EXPECT_EQ(o.set.kind, corvid::KIND_NUMERIC_NUMERIC) << c.typed;
    }
  }
}

TEST(InputCommand, AFileThatCannotBeOpenedStillSetsTheKind) {
  TempDir dir(true);
  Outcome o = input("adtnothing\r ", three_numeric_points);
  EXPECT_EQ(o.ended, Headless::Ended::Quit);
  EXPECT_EQ(o.set.count, 3);
  EXPECT_EQ(o.set.kind, corvid::KIND_TEXT_NUMERIC);
  // The field shows the set as it now is: three points of the new kind.
  EXPECT_EQ(o.field, status(3, "Text-Numeric"));
}

TEST(InputCommand, FileNamePromptIsLimitedTo14Characters) {
  TempDir dir(true);
  // Fifteen digits are typed: 14 stay and the last is refused with a beep. Without Enter the
  // script ends inside the prompt.
  Outcome o = input("adt123456789012345");
  EXPECT_EQ(o.row20, "Enter the name of the data file [.DAT]: 12345678901234");
  EXPECT_EQ(o.attr20, corvid::ATTR_BRIGHT);
  EXPECT_EQ(o.beeps, 1);
}

}  // namespace

// The same labels written in UTF-8 and in code page 437 read alike; a file
// that is no valid UTF-8 is read byte for byte, as the old programs' files
// always were.
TEST(InputCommand, Utf8AndCodePage437DataFilesSideBySide) {
  // The encoding is settled for the file as a whole: one byte 0x82 that is not valid UTF-8 makes
  // C3 A9 in another record stay two characters instead of becoming 0x82.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Screen> waits;
    std::vector<std::string> labels;
  } cases[] = {
      {"UTF-8", "\"Caf\xC3\xA9\" 1\r\n\"K\xC3\xB6ln \xE2\x95\x90\" 2\r\n", {final_count(2)},
       {"Caf\x82", "K\x94ln \xCD"}},
      {"code page 437", "\"Caf\x82\" 1\r\n\"K\x94ln \xCD\" 2\r\n", {final_count(2)}, {"Caf\x82", "K\x94ln \xCD"}},
      {"code page 437 that could pass for UTF-8 but for one byte", "\"\xC3\xA9\" 1\r\n\"\x82\" 2\r\n",
       {final_count(2)}, {"\xC3\xA9", "\x82"}},
      {"UTF-8 with a byte order mark and LF ends", "\xEF\xBB\xBF\"\xC3\xA9t\xC3\xA9\" 3\n", {final_count(1)},
       {"\x82t\x82"}},
      {"UTF-8 without a code for a character", "\"ok\" 1\r\n\"5 \xE2\x82\xAC\" 2\r\n",
       {{"Characters without a code page 437 glyph read as ? in record 2", kPress}, final_count(2)},
       {"ok", "5 ?"}},
      // A 20-character label counts characters, not bytes.
      {"UTF-8 labels keep 20 characters", "\"" + std::string(25, 'a') + "\" 1\r\n\"" + []() {
         // Twenty-two characters of two bytes each make 44 bytes; the label keeps 20 characters,
         // where a cut at 20 bytes would leave 10.
         std::string s;
         for (int i = 0; i < 22; ++i) s += "\xC3\xA9";
         return s;
       }() + "\" 2\r\n",
       {final_count(2)}, {std::string(20, 'a'), std::string(20, '\x82')}},
  };
  for (const auto& c : cases) {
    Outcome o = input_file(c.what, c.bytes, 't', c.waits);
    ASSERT_EQ(o.set.count, static_cast<int>(c.labels.size())) << c.what;
    for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(o.set.points[i].label, c.labels[i]) << c.what;
  }
}
