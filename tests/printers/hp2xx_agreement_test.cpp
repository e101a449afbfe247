// penplot's HP-GL reader held against an independent one, hp2xx: on the
// hand-written HP-GL files of the tests and on what every sample plotter
// model sends for a plot, the two pictures hold the same ink, each within a
// pen's width of the other's; where hp2xx draws nothing of a command it
// does not know, penplot still draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/printers/module_test_host.h"
#include "tests/support/ink_picture.h"
#include "tests/support/temp_dir.h"

namespace corvid_test {
namespace {

constexpr int DPI = 100;
constexpr int REACH = 2;  // pixels: a pen of 0.3 mm and the half pixel the two grids may differ by

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;
};

Box ink_box(const InkPicture& p) {
  Box b{p.width, p.height, -1, -1};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.ink(x, y)) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// The picture moved so that its ink's box starts at the top left.
InkPicture from_ink_corner(const InkPicture& p) {
  const Box b = ink_box(p);
  InkPicture out;
  if (b.right < b.left) return out;
  out.width = b.right - b.left + 1 + 2 * REACH;
  out.height = b.bottom - b.top + 1 + 2 * REACH;
  out.px.assign(static_cast<size_t>(out.width) * out.height, 255);
  for (int y = b.top; y <= b.bottom; ++y)
    for (int x = b.left; x <= b.right; ++x)
      out.px[static_cast<size_t>(y - b.top + REACH) * out.width + (x - b.left + REACH)] =
          p.px[static_cast<size_t>(y) * p.width + x];
  return out;
}

std::string run(const std::string& command) { return std::system(command.c_str()) == 0 ? "" : "failed: " + command; }

// Both pictures of the HP-GL file; true when penplot's was made. hp2xx's
// is empty when hp2xx made none (it gives up on some files, IW's among
// them, with a picture of a negative size).
bool pictures(const TempDir& dir, const std::string& hpgl, InkPicture* ours, InkPicture* theirs, std::string* why) {
  const std::string mine = dir.file("penplot.png"), other = dir.file("hp2xx.png");
  *why = run(std::string(PENPLOT_PROGRAM) + " '" + hpgl + "' --from hpgl --monochrome -d " + std::to_string(DPI) + " -o '" + mine +
             "'");
  if (why->empty())
    // Every pen black and 0.3 mm wide, as penplot's; true size.
    *why = run("command -v hp2xx >/dev/null && hp2xx -q -m png -t -d " + std::to_string(DPI) + " -D " +
               std::to_string(DPI) + " -p 22222222 -c 11111111 -f '" + other + "' '" + hpgl + "' 2>/dev/null");
  if (!why->empty()) return false;
  *ours = from_ink_corner(read_ink_picture(mine));
  std::ifstream made(other);
  *theirs = made ? from_ink_corner(read_ink_picture(other)) : InkPicture();
  return true;
}

void expect_same_ink(const InkPicture& ours, const InkPicture& theirs, const std::string& where) {
  if (theirs.width == 0) {
    // What hp2xx cannot draw penplot still does.
    EXPECT_GT(ink_without_ink_near(ours, ours, 0).inked, 20) << where << ": drawn by neither";
    return;
  }
  const InkMismatch ours_alone = ink_without_ink_near(ours, theirs, REACH);
  const InkMismatch theirs_alone = ink_without_ink_near(theirs, ours, REACH);
  EXPECT_GT(theirs_alone.inked, 3) << where << ": hp2xx drew next to nothing";
  EXPECT_EQ(theirs_alone.lonely, 0) << where << ": hp2xx's ink at " << theirs_alone.x << ", " << theirs_alone.y
                                    << " with none of penplot's near (" << theirs_alone.inked << " inked)";
  EXPECT_EQ(ours_alone.lonely, 0) << where << ": penplot's ink at " << ours_alone.x << ", " << ours_alone.y
                                  << " with none of hp2xx's near (" << ours_alone.inked << " inked)";
}

TEST(Hp2xxAgreement, TheTestsHpglFiles) {
  const std::string dir_name = std::string(TEST_FIXTURES_DIR) + "/penplot/fixtures/device_streams/";
  for (const char* file :
       {"square.hpgl", "circle_of_four_chords.hpgl", "arc_of_two_chords.hpgl", "scaled_user_units.hpgl",
        "encoded_8bit.hpgl", "encoded_7bit.hpgl", "window_clip.hpgl", "filled_rectangle.hpgl", "polygon_edged.hpgl",
        "pens_and_unknown.hpgl", "hatched_rectangle.hpgl", "relative_arc.hpgl", "rotated_90.hpgl",
        "bezier.hpgl"}) {
    TempDir dir;
    InkPicture ours, theirs;
    std::string why;
    ASSERT_TRUE(pictures(dir, dir_name + file, &ours, &theirs, &why)) << why;
    expect_same_ink(ours, theirs, file);
  }
}

TEST(Hp2xxAgreement, EverySamplePlotterModelsPlot) {
  const std::string chart = std::string(TEST_FIXTURES_DIR) + "/penplot/fixtures/shapes.plt";
  const struct {
    const char* module;
    int subdrv;
    const char* keys;
  } models[] = {
      {"penplot", 0, ""},  {"penplot", 1, ""},  {"penplot", 2, ""},  {"penplot", 3, ""},  {"penplot", 4, ""},
      {"penplot", 5, ""},  {"penplot", 6, ""},  {"penplot", 7, "1"}, {"penplot", 8, "1"}, {"penplot", 9, ""},
      {"serplot", 0, ""},  {"serplot", 1, ""},  {"serplot", 2, ""},  {"serplot", 3, ""},  {"plotfile", 0, ""},
      {"plotfile", 1, ""}, {"plotfile", 2, ""}, {"plotfile", 3, ""},
  };
  for (const auto& m : models) {
    const std::string where = std::string(m.module) + " sub-driver " + std::to_string(m.subdrv);
    TempDir dir;
    ModuleTestHost host(m.module, m.subdrv, m.keys);
    const std::string cnf = dir.file("PLOTTER.CNF"), hpgl = dir.file("plot.hpg");
    std::ofstream(cnf, std::ios::binary) << host.config_file();
    const std::string why =
        run(std::string(PENPLOT_PROGRAM) + " '" + chart + "' --device '" + cnf + "' -o '" + hpgl + "' 2>/dev/null");
    ASSERT_EQ(why, "") << where;
    InkPicture ours, theirs;
    std::string made;
    ASSERT_TRUE(pictures(dir, hpgl, &ours, &theirs, &made)) << where << ": " << made;
    expect_same_ink(ours, theirs, where);
  }
}

}  // namespace
}  // namespace corvid_test
