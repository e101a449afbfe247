/*
 * Runs the View and Plot commands on small charts, mostly a pie of three slices. View draws on a
 * graphics page, which the headless host records at the key wait, since the text screen is back
 * once the command returns. Plot asks for a name and draws into a file, which is read back from a
 * temporary directory. The raster page and the choice of output outlive a command, so View is also
 * tested after another drawing has left traces in both.
 */
#include "corvid/commands/plot_command.h"
#include "corvid/commands/view_command.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "corvid/output/screen_pen.h"
#include "corvid/output/raster.h"
#include "corvid/shell/console.h"
#include "corvid/state/chart_state.h"
#include "tests/support/headless_driver.h"
#include "tests/support/page_png.h"
#include "tests/support/plot_file_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::dos_lines;
using corvid_test::Headless;
using corvid_test::TempDir;

const char* const kPrompt = "Enter the name of the plot file to be created [.PLT]: ";

// Fills the first data set only. The values 1, 2 and 3 add up to 6, so the slices are a sixth, a
// third and a half of the pie. The count has to match the number of points filled in.
void fill_pie_data(corvid::ChartState& state) {
  corvid::DataSet& a = state.data_sets[0];
  a.kind = corvid::KIND_TEXT_NUMERIC;
  a.count = 3;
  const char* labels[] = {"North", "South", "East"};
  const double values[] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    corvid::copy_text(a.points[i].label, sizeof a.points[i].label, labels[i]);
    a.points[i].y = values[i];
  }
  state.settings.graph_type = corvid::GRAPH_PIE;
}

// Runs View with one key and returns the page as it stood at the key wait.
platform::GraphicsPage view_once(Headless& h) {
  h.keys("x");
  // EXPECT is used throughout because ASSERT returns without a value and so cannot stand in a
  // function that returns a page. The run therefore goes on after a failure, and the empty list
  // needs the check below before back() is called.
  EXPECT_EQ(h.run(corvid::view_command), Headless::Ended::Quit);
  EXPECT_EQ(h.host().keys_left(), 0u) << "View takes exactly one key";
  EXPECT_EQ(h.host().graphics_shown().size(), 1u);
  return h.host().graphics_shown().empty() ? platform::GraphicsPage{}
                                           : h.host().graphics_shown().back();
}

TEST(ViewCommand, ShowsTheChartUntilAKeyThenABlankTextScreen) {
  Headless h;
  corvid::ChartState& state = h.state;
  fill_pie_data(state);
  // Text, a lit dot and an output directed at a file are left behind on purpose: View has to clear
  // or reset all three by itself.
  corvid::con_write(5, 5, corvid::ATTR_BRIGHT, "main screen");
  corvid::raster_page().set(0, 0);  // left from an earlier View
  corvid_test::plot_to_file([](corvid::PaperPen&) {});  // the last command drew into a file
  platform::GraphicsPage shown = view_once(h);

  EXPECT_GT(shown.lit_count(), 100);
  EXPECT_FALSE(shown.get(0, 0)) << "the page starts blank";
  EXPECT_FALSE(h.host().in_graphics());
  for (int row = 0; row < platform::SCREEN_ROWS; ++row) EXPECT_EQ(h.trimmed_row(row), "") << row;
  if (HasFailure()) corvid_test::save_page_for_failure(shown, "view_pie");
}

TEST(ViewCommand, TheAxisLengthsNeverChangeThePicture) {
  Headless h;
  corvid::ChartState& state = h.state;
  fill_pie_data(state);
  platform::GraphicsPage before = view_once(h);
  Headless h2;
  fill_pie_data(h2.state);
  h2.state.settings.x_axis.length = 9.0;
  h2.state.settings.y_axis.length = 2.5;
  platform::GraphicsPage after = view_once(h2);
  // The whole page is compared bit by bit. The count after it rules out that the two are equal
  // only because both are blank.
  EXPECT_EQ(std::memcmp(before.bits, after.bits, sizeof before.bits), 0);
  EXPECT_GT(after.lit_count(), 100);
}

TEST(ViewCommand, AGraphTypeOutsideTheTableDrawsNothing) {
  Headless h;
  corvid::ChartState& state = h.state;
  fill_pie_data(state);
  // The count is used as a type that no table entry belongs to. View must still show a page and
  // take its key, only with nothing on it.
  state.settings.graph_type = corvid::GRAPH_TYPE_COUNT;
  EXPECT_EQ(view_once(h).lit_count(), 0);
}

// Runs Plot with the typed name and the keys after it.
Headless::Ended plot(Headless& h, const std::string& typed, const char* after = "") {
  h.keys(typed + "\r" + after);
  return h.run(corvid::plot_command);
}

// The rule looks at the whole typed path, not just the file name, so "..\chart" gets no extension.
// Seventeen letters are cut to 14 before ".PLT" is added.
TEST(PlotCommand, ANameWithoutAnyDotGetsThePlotExtension) {
  const struct {
    const char* typed;
    const char* created;  // relative to the directory above the current one
  } cases[] = {
      {"chart", "work/chart.PLT"},
      {"chart.plt", "work/chart.plt"},
      {"c.x", "work/c.x"},
      {"..\\chart", "chart"},              // a dot in a directory part counts
      {"..\\work\\chart", "work/chart"},   // and so does ".." itself
      {"abcdefghijklmnopq", "work/abcdefghijklmn.PLT"},  // 14 characters typed at most
  };
  for (const auto& c : cases) {
    TempDir dir;
    // Working one level down keeps the names that begin with ".." inside the temporary directory.
    dir.make_dir("work");
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.file("work"));
    Headless h;
    EXPECT_EQ(plot(h, c.typed), Headless::Ended::Quit) << c.typed;
    // The working directory is process-wide, so it is put back before the temporary directory goes
    // away at the end of the round.
    std::filesystem::current_path(old);
    EXPECT_TRUE(dir.exists(c.created)) << c.typed;
    // The first line is 15 characters long: 3 for "SS ", 10 for the quoted name and 2 for the line
    // end.
    EXPECT_EQ(dir.read(c.created).substr(0, 15), "SS \"set1.sym\"\r\n") << c.typed;
    EXPECT_EQ(h.text_at(20, 0, static_cast<int>(std::strlen(kPrompt))), kPrompt) << c.typed;
    EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT) << c.typed;
  }
}

TEST(PlotCommand, ClearsBothCommandRowsBeforeAsking) {
  TempDir dir(true);
  Headless h;
  // Column 60 lies beyond the 54 characters of the prompt and the typed "c", so this text would
  // remain visible if the row were not cleared.
  corvid::con_write(20, 60, corvid::ATTR_REVERSE, "menu text");
  corvid::con_write(21, 0, corvid::ATTR_NORMAL, "help text of the menu");
  plot(h, "c");
  EXPECT_EQ(h.trimmed_row(20), std::string(kPrompt) + "c");
  EXPECT_EQ(h.trimmed_row(21), "");
}

TEST(PlotCommand, AFileThatCannotBeCreatedIsReportedAndNothingElseHappens) {
  TempDir dir(true);
  Headless h;
  EXPECT_EQ(plot(h, "nodir\\chart", "k"), Headless::Ended::Quit);
  EXPECT_EQ(h.trimmed_row(20), "Can't open plot file...press any key to continue");
  EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT);
  EXPECT_EQ(h.host().keys_left(), 0u) << "one key is awaited";
  EXPECT_EQ(dir.entries(), 0);
}

// Files of this process may not grow past limit bytes while it lives; a
// write beyond fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    // The signal is ignored before the limit is lowered, because its default action ends the
    // process.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit r = old_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    r.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so no write can meet the low limit once the old signal handling
    // is restored.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_;
  void (*old_handler_)(int);
};

TEST(PlotCommand, AFailedWriteIsReportedAndTheOldFileStays) {
  TempDir dir(true);
  dir.write("chart.PLT", "OLD\r\n");
  Headless h;
  corvid::ChartState& state = h.state;
  fill_pie_data(state);
  Headless::Ended ended;
  {
    // Eight bytes are less than the first line of a plot file, so the write is bound to fail.
    FileSizeLimit limit(8);
    ended = plot(h, "chart", "k");
  }
  EXPECT_EQ(ended, Headless::Ended::Quit);
  EXPECT_EQ(h.trimmed_row(20), "Can't write plot file...press any key to continue");
  EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT);
  EXPECT_EQ(h.host().keys_left(), 0u);
  EXPECT_EQ(dir.read("chart.PLT"), "OLD\r\n");
  EXPECT_EQ(dir.entries(), 1) << "no temporary file is left";

  // Without the limit the same Plot replaces the file, with no message.
  Headless again;
  fill_pie_data(state);
  plot(again, "chart");
  EXPECT_EQ(again.trimmed_row(20), std::string(kPrompt) + "chart");
  EXPECT_GT(dir.read("chart.PLT").size(), 100u);
}

// The first two runs differ only in the Y length and the first and third only in the X length. All
// three use the same name, so each file is read before the next run replaces it.
TEST(PlotCommand, ThePieTakesTheXAxisLengthAsItsDiameter) {
  TempDir dir(true);
  std::vector<std::string> files;
  for (auto [x_length, y_length] : {std::pair{6.0, 4.0}, {6.0, 9.0}, {4.0, 4.0}}) {
    Headless h;
    corvid::ChartState& state = h.state;
    fill_pie_data(state);
    state.settings.x_axis.length = x_length;
    state.settings.y_axis.length = y_length;
    plot(h, "pie");
    files.push_back(dir.read("pie.PLT"));
  }
  EXPECT_EQ(files[0], files[1]) << "the Y length plays no part";
  EXPECT_NE(files[0], files[2]);
  std::vector<std::string> lines = dos_lines(files[0]);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "SS \"set1.sym\"");
}

TEST(PlotCommand, AnEmptySymbolSetWritesNoSymbolSetLine) {
  TempDir dir(true);
  Headless h;
  corvid::ChartState& state = h.state;
  fill_pie_data(state);
  // An empty name is stored as a lone terminator. No line for it may appear, neither at the top
  // nor further down.
  state.settings.symbol_set[0] = '\0';
  plot(h, "pie");
  std::vector<std::string> lines = dos_lines(dir.read("pie.PLT"));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].substr(0, 3), "SS ");
  for (const auto& l : lines) EXPECT_NE(l.substr(0, 2), "SS") << l;
}

}  // namespace

namespace {

// With no points to draw, a message of two lines takes the place of the chart and is written to
// the file as text, after the usual symbol set line. Comparing the whole file shows that no axes
// or other drawing come with it.
TEST(PlotCommand, WithTheDefaultsAndNoDataTheFileIsThreeLines) {
  TempDir dir(true);
  Headless h;
  plot(h, "empty");
  EXPECT_EQ(dir.read("empty.PLT"),
            "SS \"set1.sym\"\r\n"
            "PS 0.000 5.000 0.100 0.000 \"No data available for this type of graph...\"\r\n"
            "PS 0.000 4.500 0.100 0.000 \"Press any key to continue\"\r\n");
}

}  // namespace
