/*
 * Saves chart states with one command, restores them with the other, and compares the bytes on
 * disk and snapshots of the state taken before and after. Files are made in a temporary directory,
 * so counting its entries also shows stray files. Saving and restoring use separate drivers where
 * a round trip is tested, so the values can only come from the file. The failure tests check that
 * the old file or the old state survives.
 */
#include "corvid/commands/save_command.h"
#include "corvid/commands/xtract_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "corvid/shell/console.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/crt_format.h"
#include "tests/support/chart_snapshot.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/headless_driver.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::expect_axis_eq;
using corvid_test::expect_state_eq;
using corvid_test::fill_every_field;
using corvid_test::Headless;
using corvid_test::save;
using corvid_test::snapshot;
using corvid_test::TempDir;
using corvid_test::xtract;
using State = corvid_test::ChartSnapshot;

// The file of an untouched state: lines end in CR LF, a Ctrl-Z closes the file, and exponents have
// three digits. The 9.9e30 values with either sign are the markers for automatic bounds and
// spacing.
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


// What a value is after writing it with the format and reading it back.
double through(const char* format, double v) {
  // Rounds v as the file does. With "%g", 1000001 is written as 1e+006 and read back as 1000000.
  return std::strtod(platform::crt_format(format, v).c_str(), nullptr);
}

TEST(SaveFile, StartUpStateIsWrittenByteForByteAndReadBack) {
  TempDir dir(true);
  {
    Headless h;
    ASSERT_EQ(save(h, "start"), Headless::Ended::Quit);
    // Five letters and Enter make six waits; a seventh would mean that a message had stopped the
    // command.
    EXPECT_EQ(h.host().key_waits(), 6) << "no key is awaited on success";
  }
  EXPECT_EQ(dir.read("start.SAV"), kStartUpFile);
  EXPECT_EQ(dir.entries(), 1);

  Headless h;
  corvid::ChartState& state = h.state;

  // Taken before the changes below, so the restored state is compared with real start-up values.
  // The three changes make sure that the restore has something to undo.
  State start_up = snapshot(state);
  state.settings.graph_type = corvid::GRAPH_PIE;
  std::strcpy(state.settings.symbol_set, "x.sym");
  state.settings.x_axis.lower = 1;
  ASSERT_EQ(xtract(h, "start"), Headless::Ended::Quit);
  expect_state_eq(start_up, snapshot(state), "start-up file");
}

TEST(SaveFile, SaveThenXtractGivesBackEveryField) {
  TempDir dir(true);
  State saved;
  {
    Headless h;
    corvid::ChartState& state = h.state;
    fill_every_field(state);
    saved = snapshot(state);
    ASSERT_EQ(save(h, "all.sav"), Headless::Ended::Quit);
  }
  std::string bytes = dir.read("all.sav");
  // The leading line end ties the match to the start of a line, and the block must appear in one
  // piece.
  EXPECT_NE(bytes.find("\r\n3 1\r\n7.250000 -1.500000e+000 1.234568e+003 1.250000e-001 4 3\r\n"
                       "0.500000 9.900000e+030 1.000000e-020 -9.900000e+030 0 2\r\n"
                       "3 0 0 1 \"North\"\r\n\"Jan\" 1e+006\r\n\"\" 0.666667\r\n"
                       "\"a label of 20 chars!\" -12.5\r\n100 1 1 0\r\n0 0\r\n1.1 100000\r\n2.2 141421\r\n"),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("\r\n0 1 2 1 \"Empty, but with a title\"\r\n1 0 2 1 \"\"\r\n\" spaced \" 0\r\n"
                       "2 1 0 0\r\n-1e-007 1.23457e+008\r\n0.0001 -1e+300\r\n\x1A"),
            std::string::npos)
      << bytes;
  EXPECT_EQ(bytes.back(), '\x1A');

  // What comes back: six significant digits for points, seven for bounds
  // and spacings, six decimals for lengths.
  State want = saved;
  // The expected state is put through the same format as the field in the file. Comparing with the
  // unrounded values would fail for numbers with more digits than the format keeps.
  for (corvid::AxisSettings* a : {&want.settings.x_axis, &want.settings.y_axis}) {
    a->length = through("%f", a->length);
    a->lower = through("%e", a->lower);
    a->upper = through("%e", a->upper);
    a->spacing = through("%e", a->spacing);
  }
  for (corvid::DataSet& ds : want.sets)
    for (corvid::DataPoint& p : ds.points) {
      p.x = through("%g", p.x);
      p.y = through("%g", p.y);
    }
  EXPECT_EQ(want.sets[0].points[0].y, 1e6) << "one million and one comes back as one million";
  EXPECT_EQ(want.sets[0].points[1].y, 0.666667);
  EXPECT_EQ(want.settings.x_axis.upper, 1234.568);

  Headless h;
  corvid::ChartState& state = h.state;

  // The name is typed in capitals although the file is "all.sav": case must not matter in finding
  // it.
  ASSERT_EQ(xtract(h, "ALL.SAV"), Headless::Ended::Quit);
  expect_state_eq(want, snapshot(state), "round trip");
  // The whole main screen is drawn again with the new values.
  EXPECT_EQ(h.text_at(0, 34, 11), "C O R V I D");
  EXPECT_EQ(h.text_at(5, 14, 10), "Line Graph");
  EXPECT_EQ(h.text_at(5, 54, 25), "Sales, all regions 1990 t");
  std::string status = "Number of points = 100";
  // The first text is filled to 27 columns, so the second starts at screen column 14 + 27 = 41.
  status.resize(27, ' ');
  status += "Data type = Numeric-Numeric";
  status.resize(60, ' ');
  EXPECT_EQ(h.text_at(14, 14, 60), status);
}

TEST(SaveFile, NamesPromptsAndMessages) {
  TempDir dir(true);
  // The period in the directory's name keeps the extension off, so the commands try to open the
  // directory itself.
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
    corvid::ChartState& state = h.state;
    fill_every_field(state);
    State before = snapshot(state);
    // No key follows the name, so a failing command stops at its message, which can then be read
    // from row 20.
    Headless::Ended ended = c.saving ? save(h, c.typed) : xtract(h, c.typed);
    if (c.message[0] == '\0') {
      EXPECT_EQ(ended, Headless::Ended::Quit) << c.typed;
      continue;
    }
    ASSERT_EQ(ended, Headless::Ended::ScriptEnded) << c.typed;
    EXPECT_EQ(h.trimmed_row(20), c.message) << c.typed;
    EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT) << c.typed;
    // A failed restore must not leave the state half changed, nor may a failed save alter it.
    expect_state_eq(before, snapshot(state), c.typed);
  }

  Headless h;

  // Seventeen characters are typed without Enter: 14 are accepted and the last 3 beep.
  h.keys("12345678901234567");
  h.run(corvid::xtract_command);
  EXPECT_EQ(h.trimmed_row(20), "Enter the name of the save file to be restored [.SAV]: 12345678901234");
  EXPECT_EQ(h.host().beeps(), 3);
  Headless s;
  s.keys("ab");
  s.run(corvid::save_command);
  EXPECT_EQ(s.trimmed_row(20),
            "Enter the name of the file to store the current graph state [.SAV]: ab");
  EXPECT_EQ(s.attr_at(20, 0), corvid::ATTR_BRIGHT);
}

TEST(SaveFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
  TempDir dir(true);
  dir.write("old.sav", kStartUpFile);
  Headless h;
  corvid::ChartState& state = h.state;
  fill_every_field(state);  // far more than the limit below
  {
    // The limit holds only inside this block, so the checks after it run under normal conditions.
    corvid_test::FileSizeLimit limit(200);
    ASSERT_EQ(save(h, "old"), Headless::Ended::ScriptEnded);
  }
  EXPECT_EQ(h.trimmed_row(20), "Can't write save file...press any key to continue");
  EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT);
  // The old content and the single entry together show that the new file is not written over the
  // old one until it is complete.
  EXPECT_EQ(dir.read("old.sav"), kStartUpFile);
  EXPECT_EQ(dir.entries(), 1) << "no temporary file is left";
}

}  // namespace
