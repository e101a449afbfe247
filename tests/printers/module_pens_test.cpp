// setpen as every sample module takes it: the HP-GL plotters and the plot
// files draw each stroke in the pen asked for, counted round the pens the
// block holds; a cutter names no pen; a printer draws every pen alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/printers/module_test_host.h"
#include "tests/support/hpgl_reader.h"

namespace corvid_test {
namespace {

constexpr unsigned NPENS = 160;

// One stroke in each pen of `pens`, from the module installed as told.
std::string drawn_in(ModuleTestHost& host, const std::vector<int>& pens) {
  EXPECT_EQ(host.saveadd(), 0);
  EXPECT_EQ(host.init("LPT1"), 0);
  int x = 100;
  for (int pen : pens) {
    EXPECT_EQ(host.setpen(pen), 0) << pen;
    EXPECT_EQ(host.line(x, 100, x + 50, 200), 0);
    x += 100;
  }
  EXPECT_EQ(host.setpen(0), 0);
  EXPECT_EQ(host.term(), 0);
  return host.output();
}

TEST(ModulePens, VectorModulesDrawEachStrokeInThePenAskedForWithinTheirPens) {
  struct Case {
    const char* what;
    const char* module;
    int subdrv;
    const char* keys;
    std::vector<int> asked, drawn;  // drawn: 0 where no pen is named
  };
  const Case cases[] = {
      {"an 8-pen plotter", "serplot", 1, "", {1, 2, 3, 8}, {1, 2, 3, 8}},
      {"an 8-pen plotter, pens past 8", "serplot", 1, "", {9, 10, 16, 17}, {1, 2, 8, 1}},
      {"a 6-pen plotter", "penplot", 2, "", {2, 6, 7}, {2, 6, 1}},
      {"a one-pen plotter", "penplot", 0, "", {1, 2, 5}, {1, 1, 1}},
      {"a plot file", "plotfile", 1, "", {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"a plot file, its 8 pens", "plotfile", 0, "", {9, 12}, {1, 4}},
      {"a cutter", "serplot", 2, "", {1, 2}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModuleTestHost host(c.module, c.subdrv, c.keys);
    HpglPlot plot;
    std::string error;
    ASSERT_TRUE(read_hpgl(drawn_in(host, c.asked), &plot, &error)) << error;
    ASSERT_EQ(plot.strokes.size(), c.drawn.size());
    for (std::size_t i = 0; i < c.drawn.size(); ++i) EXPECT_EQ(plot.strokes[i].pen, c.drawn[i]) << "stroke " << i;
    EXPECT_EQ(plot.pen, 0) << "the pen put away";
  }
  // The block's own pen count decides, as install left it.
  ModuleTestHost three("serplot", 1, "");
  three.set_word(NPENS, 3);
  HpglPlot plot;
  std::string error;
  ASSERT_TRUE(read_hpgl(drawn_in(three, {3, 4, 5}), &plot, &error)) << error;
  ASSERT_EQ(plot.strokes.size(), 3u);
  EXPECT_EQ(plot.strokes[1].pen, 1);
  EXPECT_EQ(plot.strokes[2].pen, 2);
}

// The sample printers draw every pen in black with one width: the page is
// the same whatever pens the strokes were in.
TEST(ModulePens, PrintersDrawEveryPenAlike) {
  struct Case {
    const char* module;
    int subdrv;
    const char* keys;
  };
  for (const Case& c : {Case{"dotmat", 0, ""}, Case{"inkjet", 2, "1"}, Case{"laser", 1, ""}, Case{"laser", 2, "2"}}) {
    SCOPED_TRACE(std::string(c.module) + " " + std::to_string(c.subdrv));
    ModuleTestHost one(c.module, c.subdrv, c.keys), many(c.module, c.subdrv, c.keys);
    EXPECT_EQ(drawn_in(one, {1, 1, 1}), drawn_in(many, {1, 2, 7}));
  }
}

}  // namespace
}  // namespace corvid_test
