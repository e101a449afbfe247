// The pens of the three devices: the screen's draws pixels, the plot file's
// writes one line a call, and a picture's takes the same commands the file
// holds, number for number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/corvid/largest_xy_chart.h"
#include "corvid/cli/picture_sink.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/output/file_pen.h"
#include "corvid/output/raster.h"
#include "corvid/output/screen_pen.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "tests/support/page_png.h"
#include "tests/support/plot_file_capture.h"

namespace {

using corvid::inch_to_pixel;
using corvid::raster_page;
using corvid_test::plot_to_file;

TEST(ScreenPen, InchesMapToPixelsOfTheScreen) {
  const struct {
    double x, y;
    int column, row;
  } cases[] = {
      {0, 0, 0, 199},
      {1, 1, 85, 163},
      {2, 1, 170, 163},
      {0.005, 5.5, 0, 1},       // 0.925 and 1.5 both cut down
      {0.006, 5.54, 1, 0},      // 1.01 rounds up; 0.06 cuts to 0
      {-0.01, 5.6, 0, -2},      // toward zero: -0.35 gives 0, -2.1 gives -2
      {-0.02, 5.7, -1, -5},     // -1.2 and -5.7
      {7.53, 0, 640, 199},      // just past the right edge
      {1e30, -1e30, 32767, 32767},
      {-1e30, 1e30, -32768, -32768},
      {NAN, NAN, -32768, -32768},
  };
  for (const auto& c : cases) {
    corvid::Pixel p = inch_to_pixel(c.x, c.y);
    EXPECT_EQ(p.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(p.row, c.row) << c.x << "," << c.y;
  }
}

TEST(Pens, TheCharacterCellsOfScreenAndPaper) {
  corvid::ScreenPen screen;
  EXPECT_EQ(screen.target(), corvid::TARGET_SCREEN);
  EXPECT_EQ(screen.char_width(), 0.094);
  EXPECT_EQ(screen.char_height(), 0.22);
  corvid_test::plot_to_file([&](corvid::PaperPen& pen) {
    EXPECT_EQ(pen.target(), corvid::TARGET_FILE);
    EXPECT_EQ(pen.char_width(), 0.1);
    EXPECT_EQ(pen.char_height(), 0.1);
  });
}

TEST(FilePen, PenAndTextCallsBecomeOneLineEach) {
  std::string bytes = plot_to_file([&](corvid::PaperPen& pen) {
    pen.plot_pen(1, -0.25, corvid::PEN_MOVE);
    pen.plot_pen(2, 0.5, corvid::PEN_DRAW);
    pen.plot_pen(-0.05, 12.3456, 7);  // any code but a draw moves
    pen.plot_pen(1234.5, 0.0004, corvid::PEN_DRAW);
    pen.plot_text(0, 5, 0, "No data available for this type of graph...");
    pen.plot_text(0.25, 1, 90, "Say \"hi\"");  // quotes go out as they are
    pen.plot_text(1, 2, 45.001, "\x82t\xE9");   // code-page-437 bytes unchanged
  });
  EXPECT_EQ(bytes,
            "MA 1.000 -0.250\r\n"
            "PA 2.000 0.500\r\n"
            "MA -0.050 12.346\r\n"
            "PA 1234.500 0.000\r\n"
            "PS 0.000 5.000 0.100 0.000 \"No data available for this type of graph...\"\r\n"
            "PS 0.250 1.000 0.100 90.000 \"Say \"hi\"\"\r\n"
            "PS 1.000 2.000 0.100 45.001 \"\x82t\xE9\"\r\n");
}

TEST(FilePen, PlotWritesTheSymbolSetLineOnlyForANamedSet) {
  corvid::ChartState state;
  corvid::reset_settings(state);
  std::string named = plot_to_file([&](corvid::PaperPen& pen) { corvid::draw_plot(pen, state); });
  state.settings.symbol_set[0] = '\0';
  std::string unnamed = plot_to_file([&](corvid::PaperPen& pen) { corvid::draw_plot(pen, state); });
  EXPECT_EQ(named.substr(0, 15), "SS \"set1.sym\"\r\n");
  EXPECT_EQ("SS \"set1.sym\"\r\n" + unnamed, named);
}

// The picture's pen takes what the reader takes from the file the same
// drawing writes: the same commands, each number to the last bit.
TEST(PictureSink, TakesWhatThePlotFileReaderReadsFromPlotsFile) {
  corvid::ChartState state;
  const struct {
    const char* what;
    int16_t type;
  } charts[] = {{"largest xy", corvid::GRAPH_XY}, {"pie", corvid::GRAPH_PIE}, {"bar", corvid::GRAPH_BAR}};
  for (const auto& c : charts) {
    bench_charts::fill_largest_chart(state);
    if (c.type != corvid::GRAPH_XY) {
      corvid::DataSet& a = state.data_sets[0];
      a.kind = corvid::KIND_TEXT_NUMERIC;
      a.count = 4;
      for (int i = 0; i < 4; ++i) corvid::copy_text(a.points[i].label, sizeof a.points[i].label, "Q");
    }
    state.settings.graph_type = c.type;
    std::string file = plot_to_file([&](corvid::PaperPen& pen) { corvid::draw_plot(pen, state); });
    penplot::PlotCommands read, taken;
    std::string error;
    ASSERT_TRUE(penplot::read_plot_bytes(file, "chart.plt", &read, &error)) << error;
    corvid::PictureSink sink(&taken);
    corvid::draw_plot(sink, state);
    EXPECT_EQ(sink.refusal(), "") << c.what;
    ASSERT_GT(read.size(), 20u) << c.what;
    ASSERT_EQ(taken.size(), read.size()) << c.what;
    for (std::size_t i = 0; i < read.size(); ++i) {
      const penplot::PlotCommand& r = read.list()[i];
      const penplot::PlotCommand& t = taken.list()[i];
      EXPECT_TRUE(r.command == t.command && r.x == t.x && r.y == t.y && r.height() == t.height() &&
                  r.angle() == t.angle() && r.text() == t.text())
          << c.what << ": command " << i;
    }
  }
}

// The glyph marks of the page, as (left, top, character).
std::vector<std::tuple<int, int, char>> marks() {
  std::vector<std::tuple<int, int, char>> m;
  for (int i = 0; i < raster_page().mark_count; ++i)
    m.emplace_back(raster_page().marks[i].x, raster_page().marks[i].y,
                   static_cast<char>(raster_page().marks[i].ch));
  return m;
}

TEST(ScreenPen, TextAbove45DegreesStandsVertically) {
  corvid::ScreenPen pen;
  const struct {
    double angle;
    std::vector<std::tuple<int, int, char>> marks;
  } cases[] = {
      // Anchor (85, 163): horizontal runs right on the baseline ...
      {0, {{85, 157, 'A'}, {93, 157, 'B'}}},
      {45, {{85, 157, 'A'}, {93, 157, 'B'}}},
      // ... vertical stands left of the anchor, the last character lowest.
      {45.001, {{77, 157, 'B'}, {77, 149, 'A'}}},
      {90, {{77, 157, 'B'}, {77, 149, 'A'}}},
  };
  for (const auto& c : cases) {
    raster_page().clear();
    pen.plot_text(1, 1, c.angle, "AB");
    EXPECT_EQ(marks(), c.marks) << c.angle;
  }
  // The anchor row is 199 - y * 36 unrounded: 163.36 + 0.5 cuts to 163.
  raster_page().clear();
  pen.plot_text(1, 0.99, 0, "A");
  EXPECT_EQ(marks(), (std::vector<std::tuple<int, int, char>>{{85, 157, 'A'}}));
}

TEST(ScreenPen, PenCallsDrawThroughTheRaster) {
  corvid::ScreenPen pen;
  raster_page().clear();
  pen.plot_pen(0, 0, corvid::PEN_MOVE);
  pen.plot_pen(1, 0, corvid::PEN_DRAW);
  pen.plot_pen(1, 1, corvid::PEN_DRAW);
  EXPECT_EQ(raster_page().lit_count(), 86 + 36);
  EXPECT_TRUE(raster_page().get(0, 199));
  EXPECT_TRUE(raster_page().get(85, 199));
  EXPECT_TRUE(raster_page().get(85, 163));
  // Far off the page, pinned coordinates draw nothing and stay defined.
  pen.plot_pen(1e9, 1e9, corvid::PEN_DRAW);
  pen.plot_pen(-1e9, 1e9, corvid::PEN_DRAW);
  // From (85, 163) toward (32767, -32768): one pixel in each row above.
  EXPECT_EQ(raster_page().lit_count(), 86 + 36 + 163);
  if (HasFailure())
    std::printf("page: %s\n", corvid_test::save_page_for_failure(raster_page(), "plot_pen").c_str());
}

}  // namespace
