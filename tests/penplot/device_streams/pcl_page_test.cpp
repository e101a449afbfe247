// PCL 5 streams written to the technical reference, read back to the runs
// of dots they print, the page they set and the pages they make.
#include "penplot/device_streams/pcl_page.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/penplot/device_streams/fixture_bytes.h"

namespace corvid_test {
namespace {

using penplot::PCL_UNITS;
using Runs = std::vector<std::tuple<long, long, long, long>>;

Runs runs_of(const penplot::PclPage& page) {
  Runs out;
  for (const penplot::PageDot& d : page.raster) out.emplace_back(d.x, d.y, d.width, d.height);
  return out;
}

TEST(PclPage, RasterRowsInEveryModeAndSkips) {
  const penplot::PclPage page = penplot::read_pcl(stream_fixture("raster_modes.pcl"));
  constexpr long dot = PCL_UNITS / 300;
  // Mode 0 a bit; mode 2 a byte three times; mode 3 the row before with its
  // first byte replaced; a skip of two rows; mode 0 the last bit of a byte.
  // ESC *p0Y is the top margin, half an inch under the page's top.
  constexpr long top = PCL_UNITS / 2;
  const Runs want = {{0, top, dot, dot},
                     {0, top + dot, 24 * dot, dot},
                     {4 * dot, top + 2 * dot, 20 * dot, dot},
                     {7 * dot, top + 5 * dot, dot, dot}};
  EXPECT_EQ(runs_of(page), want);
  EXPECT_EQ(page.modes, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(page.rows_sent, 4);
  EXPECT_EQ(page.rows_skipped, 2);
  EXPECT_TRUE(page.reset_first && page.reset_last);
  EXPECT_EQ(page.pages, 1);  // the closing reset ends the page, begins none
  EXPECT_TRUE(page.faults.empty()) << page.faults[0];
}

TEST(PclPage, CursorRulesPaperAndPages) {
  constexpr long d300 = PCL_UNITS / 300;
  const penplot::PclPage rule = penplot::read_pcl(stream_fixture("cursor_and_rule.pcl"));
  // ESC *p300x600Y: an inch across, two down from the top margin, half an
  // inch under the page's top; a rule half an inch by a tenth.
  constexpr long top = PCL_UNITS / 2;
  ASSERT_EQ(rule.raster.size(), 30u);
  EXPECT_EQ(runs_of(rule)[0], std::make_tuple(PCL_UNITS, top + 2 * PCL_UNITS, PCL_UNITS / 2, d300));
  EXPECT_EQ(runs_of(rule)[29], std::make_tuple(PCL_UNITS, top + 2 * PCL_UNITS + 29 * d300, PCL_UNITS / 2, d300));

  const penplot::PclPage a4 = penplot::read_pcl(stream_fixture("a4_landscape.pcl"));
  EXPECT_EQ(a4.paper, 26);
  EXPECT_EQ(a4.orientation, 1);
  EXPECT_DOUBLE_EQ(a4.paper_width, 11.69);
  EXPECT_DOUBLE_EQ(a4.paper_height, 8.27);
  EXPECT_EQ(runs_of(a4), (Runs{{0, top, PCL_UNITS / 100, PCL_UNITS / 100}}));

  const penplot::PclPage two = penplot::read_pcl(stream_fixture("two_pages_and_unknown.pcl"));
  EXPECT_EQ(two.pages, 2);
  EXPECT_EQ(two.form_feeds, 2);
  // Without ESC *p the graphic starts at the cursor of a fresh page: under
  // the half-inch top margin, three quarters of a line down.
  const long first_line = top + PCL_UNITS / 6 * 3 / 4;
  ASSERT_EQ(two.raster.size(), 2u);
  EXPECT_EQ(two.raster[0].y, first_line);
  EXPECT_EQ(two.raster[1].y, 11 * PCL_UNITS + first_line);
  EXPECT_EQ(two.skipped.names(), std::vector<std::string>{"ESC &zQ"});
}

TEST(PclPage, BrokenCommandsAreToldAndModeTwoChecked) {
  std::string out;
  EXPECT_TRUE(penplot::unpack_mode2(std::string("\x02"
                                                "abc",
                                                4),
                                    &out));
  EXPECT_EQ(out, "abc");
  EXPECT_TRUE(penplot::unpack_mode2(std::string("\xfd"
                                                "x",
                                                2),
                                    &out));
  EXPECT_EQ(out, "xxxx");  // -3: four copies
  EXPECT_FALSE(penplot::unpack_mode2(std::string("\x03"
                                                 "a",
                                                 2),
                                     &out));
  EXPECT_FALSE(penplot::unpack_mode2(std::string("\xfe", 1), &out));
  const struct {
    std::string stream;
    const char* fault;
  } cases[] = {
      {"\x1b*r1A\x1b*b5W", "at byte 5: row data past the stream"},
      {"\x1b*bY", "at byte 0: a row skip outside a raster graphic"},
      {"\x1b%0BIN;", "at byte 0: HP-GL/2 mode never left"},
      {"\x1b*r", "at byte 0: the stream ends inside a command"},
  };
  for (const auto& c : cases) {
    const penplot::PclPage page = penplot::read_pcl(c.stream);
    ASSERT_FALSE(page.faults.empty()) << c.fault;
    EXPECT_EQ(page.faults[0], c.fault);
  }
}

}  // namespace
}  // namespace corvid_test
