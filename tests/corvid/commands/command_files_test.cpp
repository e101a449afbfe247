// The file commands (Save, Xtract, Plot, Input from a data file) given
// names that lead to no file of ours: nothing before the extension, FIFOs,
// devices, files far beyond any corvid writes. Each gets the command's own
// message at once, and nothing on the disk changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "corvid/commands/input_command.h"
#include "corvid/commands/plot_command.h"
#include "corvid/state/chart_state.h"
#include "tests/support/chart_snapshot.h"
#include "tests/support/headless_driver.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::Headless;
using corvid_test::TempDir;

enum Command { SAVE, XTRACT, PLOT, INPUT };

const char* const kCantOpen[] = {
    "Can't open save file...press any key to continue",
    "Can't open save file...press any key to continue",
    "Can't open plot file...press any key to continue",
    "Can't open input file...press any key to continue",
};

// Runs the command with the name typed, up to its first wait for a key
// after the name.
Headless::Ended run_with_name(Headless& h, Command c, const std::string& typed) {
  switch (c) {
    case SAVE: return corvid_test::save(h, typed);
    case XTRACT: return corvid_test::xtract(h, typed);
    case PLOT:
      h.keys(typed + "\r");
      return h.run(corvid::plot_command);
    case INPUT:
      h.keys("adn" + typed + "\r");
      return h.run(corvid::input_command);
  }
  return Headless::Ended::Quit;
}

void expect_refused(Command c, const std::string& typed, const char* message) {
  Headless h;
  corvid::ChartState& state = h.state;
  corvid_test::fill_every_field(state);
  corvid_test::ChartSnapshot before = corvid_test::snapshot(state);
  ASSERT_EQ(run_with_name(h, c, typed), Headless::Ended::ScriptEnded) << typed;
  EXPECT_EQ(h.trimmed_row(20), message) << "command " << c << ", name \"" << typed << '"';
  if (c != INPUT) corvid_test::expect_state_eq(before, corvid_test::snapshot(state), typed);
}

TEST(FileCommands, ANameWithNothingBeforeTheExtensionCannotBeOpened) {
  TempDir dir(true);
  // What each name would have become on the host is there, to be taken or
  // replaced if the name got through.
  for (const char* hidden : {".SAV", ".PLT", ".DAT"}) dir.write(hidden, "DS");
  dir.make_dir("sub");
  for (Command c : {SAVE, XTRACT, PLOT, INPUT})
    for (const char* typed : {"", "   ", "C:", "c:   ", "\\", "sub\\", "C:sub/"})
      expect_refused(c, typed, kCantOpen[c]);
  for (const char* hidden : {".SAV", ".PLT", ".DAT"}) EXPECT_EQ(dir.read(hidden), "DS") << hidden;
  EXPECT_EQ(dir.entries(), 4);
}

// A FIFO would hold the open forever, /dev/zero never ends, and a file of a
// gigabyte took seconds to scan with every key ignored.
TEST(FileCommands, XtractAndInputReadNoDeviceFifoOrHugeFile) {
  TempDir dir(true);
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("fifo.sav")));
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("fifo.dat")));
  ASSERT_EQ(::symlink("/dev/zero", dir.file("zero.sav").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir.file("zero.dat").c_str()), 0);
  for (const char* big : {"big.sav", "big.dat"}) {
    dir.write(big, "");
    ASSERT_EQ(::truncate(dir.file(big).c_str(), 1ll << 30), 0);
  }
  for (const char* name : {"fifo", "zero", "big"}) {
    expect_refused(XTRACT, name, kCantOpen[XTRACT]);
    expect_refused(INPUT, name, kCantOpen[INPUT]);
  }
  // At the bound a file is read (and here found to be no save file).
  ASSERT_EQ(::truncate(dir.file("big.sav").c_str(), corvid::FILE_READ_MAX), 0);
  expect_refused(XTRACT, "big", "Invalid save file...press any key to continue");
}

TEST(FileCommands, SaveAndPlotWriteDevicesInPlaceAndNeverReplaceThem) {
  TempDir dir(true);
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("fifo.sav")));
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("fifo.plt")));
  for (const char* ext : {".sav", ".plt"}) {
    ASSERT_EQ(::symlink("/dev/null", dir.file(std::string("null") + ext).c_str()), 0);
    ASSERT_EQ(::symlink("/dev/full", dir.file(std::string("full") + ext).c_str()), 0);
  }
  const struct {
    Command c;
    const char* typed;
    const char* message;  // "" when the command ends without one
  } cases[] = {
      {SAVE, "fifo", "Can't open save file...press any key to continue"},
      {PLOT, "fifo", "Can't open plot file...press any key to continue"},
      {SAVE, "null", ""},
      {PLOT, "null", ""},
      {SAVE, "full", "Can't write save file...press any key to continue"},
      {PLOT, "full", "Can't write plot file...press any key to continue"},
  };
  for (const auto& k : cases) {
    Headless h;
    corvid::ChartState& state = h.state;
    corvid_test::fill_every_field(state);
    Headless::Ended ended = run_with_name(h, k.c, k.typed);
    if (k.message[0] == '\0') {
      EXPECT_EQ(ended, Headless::Ended::Quit) << k.typed;
    } else {
      EXPECT_EQ(ended, Headless::Ended::ScriptEnded) << k.typed;
      EXPECT_EQ(h.trimmed_row(20), k.message) << k.typed;
    }
  }
  EXPECT_EQ(corvid_test::kind_of(dir.file("fifo.sav")), static_cast<mode_t>(S_IFIFO));
  EXPECT_EQ(corvid_test::kind_of(dir.file("null.plt")), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(dir.entries(), 6) << "no temporary file, nothing new";
}

// The bound must stay far above the largest save file corvid can write:
// every set full, the longest texts, the widest numbers.
TEST(FileCommands, TheLargestSaveFileIsFarWithinTheReadingBound) {
  TempDir dir(true);
  Headless h;
  corvid::ChartState& state = h.state;
  corvid::ChartSettings& s = state.settings;
  std::memset(s.graph_title, 'g', corvid::GRAPH_TITLE_MAX);
  std::memset(s.x_axis.title, 'x', corvid::X_TITLE_MAX);
  std::memset(s.y_axis.title, 'y', corvid::Y_TITLE_MAX);
  std::memset(s.symbol_set, 's', corvid::SYMBOL_SET_MAX);
  for (corvid::AxisSettings* a : {&s.x_axis, &s.y_axis}) {
    a->length = -DBL_MAX;  // %f writes all of its 309 digits
    a->lower = a->upper = a->spacing = -DBL_MAX;
  }
  for (corvid::DataSet& ds : state.data_sets) {
    ds.kind = corvid::KIND_TEXT_NUMERIC;
    ds.count = corvid::MAX_POINTS;
    ds.has_legend = true;
    std::memset(ds.legend_title, 'l', corvid::LEGEND_TITLE_MAX);
    for (corvid::DataPoint& p : ds.points) {
      std::memset(p.label, 'p', corvid::LABEL_MAX);
      p.y = -1.23456789e-300;
    }
  }
  ASSERT_EQ(corvid_test::save(h, "largest"), Headless::Ended::Quit);
  struct stat st;
  ASSERT_EQ(::stat("largest.SAV", &st), 0);
  RecordProperty("largest_save_file_bytes", static_cast<int>(st.st_size));
  EXPECT_GT(st.st_size, 19000);
  EXPECT_LT(static_cast<uint64_t>(st.st_size) * 40, corvid::FILE_READ_MAX) << st.st_size;
  ASSERT_EQ(corvid_test::xtract(h, "largest"), Headless::Ended::Quit) << "and Xtract reads it";

  // The longer titles and legends a command line gives are cut to the
  // same file (Xtract brought back one character fewer of the symbol set).
  std::memset(s.symbol_set, 's', corvid::SYMBOL_SET_MAX);
  std::memset(s.graph_title, 'g', corvid::LONG_TEXT_MAX);
  std::memset(s.x_axis.title, 'x', corvid::LONG_TEXT_MAX);
  std::memset(s.y_axis.title, 'y', corvid::LONG_TEXT_MAX);
  for (corvid::DataSet& ds : state.data_sets) std::memset(ds.legend_title, 'l', corvid::LONG_TEXT_MAX);
  ASSERT_EQ(corvid_test::save(h, "longer"), Headless::Ended::Quit);
  EXPECT_EQ(dir.read("longer.SAV"), dir.read("largest.SAV"));
}

// A hundred letters the main menu does not know, typed ahead of Quit: each
// beeps, none holds the keys behind it.
TEST(FileCommands, RefusedKeysTypedAheadRingWithoutWaiting) {
  Headless h;
  h.keys(std::string(100, 'z') + "qy");
  EXPECT_EQ(h.run_main_loop(), Headless::Ended::Quit);
  EXPECT_EQ(h.host().beeps(), 100);
  EXPECT_EQ(h.host().beep_waits(), 0);
}

}  // namespace
