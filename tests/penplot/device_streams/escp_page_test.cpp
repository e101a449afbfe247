// ESC/P and ESC/P2 streams written to the command reference, read back to
// the dots and characters they print where the reference puts them.
#include "penplot/device_streams/escp_page.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/penplot/device_streams/fixture_bytes.h"

namespace corvid_test {
namespace {

using penplot::ESCP_X_UNITS;
using penplot::ESCP_Y_UNITS;
// x, y, width, height of each dot, in the reader's units.
using Dots = std::vector<std::tuple<long, long, int, int>>;

Dots dots_of(const penplot::EscpPage& page) {
  Dots out;
  for (const penplot::EscpDot& d : page.dots) out.emplace_back(d.x, d.y, d.width, d.height);
  return out;
}

TEST(EscpPage, GraphicsLandWhereTheReferencePutsThem) {
  constexpr long x120 = ESCP_X_UNITS / 120, y72 = ESCP_Y_UNITS / 72;
  struct Case {
    const char* file;
    int pins;  // as read: 24 for a stream of 24-pin commands
    Dots dots;
  };
  const std::vector<Case> cases = {
      // ESC * 1: 120 columns an inch, the top pin the first byte's high bit.
      {"bit_image_9pin.escp", 9, {{0, 0, x120, y72}, {x120, 7 * y72, x120, y72}}},
      // ESC 3 60 on a 24-pin printer: 60/180 inch, then ESC * 39 at 180 dpi.
      {"line_spacing_24pin.escp", 24, {{0, ESCP_Y_UNITS / 3, ESCP_X_UNITS / 180, ESCP_Y_UNITS / 180}}},
      // ESC $ 60 0: an inch from the margin in sixtieths; ESC K at 60 dpi.
      {"absolute_position.escp", 9, {{ESCP_X_UNITS, 0, ESCP_X_UNITS / 60, y72}}},
      // ESC . 0 at 1/360 inch: the row's eight dots one run.
      {"raster_uncompressed.escp", 24, {{0, 0, 8 * ESCP_X_UNITS / 360, ESCP_Y_UNITS / 360}}},
      // ESC . 1: a count of 254 repeats the next byte three times.
      {"raster_run_length.escp",
       24,
       {{0, 0, 4 * ESCP_X_UNITS / 180, ESCP_Y_UNITS / 180},
        {8 * ESCP_X_UNITS / 180, 0, 4 * ESCP_X_UNITS / 180, ESCP_Y_UNITS / 180},
        {16 * ESCP_X_UNITS / 180, 0, 4 * ESCP_X_UNITS / 180, ESCP_Y_UNITS / 180}}},
      // A form feed starts the next page, eleven inches under the first.
      {"two_pages.escp", 9, {{0, 0, ESCP_X_UNITS / 60, y72}, {0, 11 * ESCP_Y_UNITS, ESCP_X_UNITS / 60, y72}}},
  };
  for (const Case& c : cases) {
    const penplot::EscpPage page = penplot::read_escp(stream_fixture(c.file), 0);
    EXPECT_EQ(page.pins, c.pins) << c.file;
    EXPECT_EQ(dots_of(page), c.dots) << c.file;
    EXPECT_TRUE(page.faults.empty()) << c.file;
    EXPECT_TRUE(page.skipped.names().empty()) << c.file;
    EXPECT_TRUE(page.reset_first) << c.file;
  }
}

TEST(EscpPage, TextAtTenCharactersAnInchAndSixLines) {
  const penplot::EscpPage page = penplot::read_escp(stream_fixture("text_lines.escp"), 0);
  ASSERT_EQ(page.characters.size(), 3u);
  const double capitals = 7.0 / 72;
  const struct {
    char c;
    double x, baseline;
  } want[] = {{'A', 0, capitals}, {'B', 0.1, capitals}, {'C', 0, 1.0 / 6 + capitals}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(page.characters[i].c, want[i].c);
    EXPECT_NEAR(page.characters[i].x, want[i].x, 1e-9) << i;
    EXPECT_NEAR(page.characters[i].baseline, want[i].baseline, 1e-9) << i;
    EXPECT_NEAR(page.characters[i].pitch, 0.1, 1e-9) << i;
  }
  EXPECT_TRUE(page.form_feed_last);
  penplot::StreamDrawing drawing;
  penplot::escp_drawing(page, &drawing);
  EXPECT_EQ(drawing.pages, 1);  // the closing form feed ends the page, begins none
  EXPECT_DOUBLE_EQ(drawing.page_height, 11);
}

TEST(EscpPage, UnknownCommandsAreNamedOnceAndBrokenOnesTold) {
  const std::string unknown("\x1b\x7e\x1b\x7e\x1bK\x01\x00\x80", 9);  // ESC ~ twice, then a dot
  const penplot::EscpPage page = penplot::read_escp(unknown, 9);
  EXPECT_EQ(page.skipped.names(), std::vector<std::string>{"ESC ~"});
  EXPECT_EQ(page.dots.size(), 1u);
  const struct {
    std::string stream;
    const char* fault;
  } broken[] = {
      {std::string("\x1b*\x05\x03\x00\x01", 6), "at byte 0: the stream ends inside a bit image"},
      {std::string("\x1b*\x09\x01\x00\x01", 6), "at byte 0: ESC * mode 9"},
      {std::string("\x1b", 1), "at byte 0: the stream ends after ESC"},
      {std::string("\x1b(V\x02\x00\x01", 6), "at byte 0: the stream ends inside ESC ("},
  };
  for (const auto& c : broken) {
    const penplot::EscpPage p = penplot::read_escp(c.stream, 9);
    ASSERT_FALSE(p.faults.empty()) << c.fault;
    EXPECT_EQ(p.faults[0], c.fault);
  }
}

TEST(EscpPage, DotsBecomeStrokesThatInkTheirRun) {
  penplot::StreamDrawing drawing;
  penplot::escp_drawing(penplot::read_escp(stream_fixture("raster_uncompressed.escp"), 0), &drawing);
  // One run of eight dots at 1/360 inch: the pen a dot high, the stroke half
  // a dot inside each end, on the row's centre, y up from the page's foot.
  ASSERT_EQ(drawing.commands.size(), 2u);
  const double dot = 1.0 / 360;
  EXPECT_NEAR(drawing.pen_width, dot, 1e-12);
  EXPECT_NEAR(drawing.commands.list()[0].x, dot / 2, 1e-12);
  EXPECT_NEAR(drawing.commands.list()[1].x, 8 * dot - dot / 2, 1e-12);
  EXPECT_NEAR(drawing.commands.list()[0].y, 11 - dot / 2, 1e-12);
}

}  // namespace
}  // namespace corvid_test
