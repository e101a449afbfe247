/*
 * Checks the data-point symbols through both pens: as text lines in a plot file and as lit pixels
 * on the raster page. The file test compares the complete output of one symbol, while the screen
 * tests look at extent, chosen pixels and the pen's resting place. All screen drawing lands on one
 * shared raster page with one shared current point, so a case has to clear the page before it
 * counts pixels. Both devices are held to the same rule: after a symbol the pen is up at its
 * centre, whatever the kind.
 */
#include "corvid/output/symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "corvid/output/screen_pen.h"
#include "corvid/output/raster.h"
#include "tests/support/page_png.h"
#include "tests/support/plot_file_capture.h"

namespace {

using corvid::raster_page;
using corvid_test::dos_lines;
using corvid_test::plot_to_file;

TEST(Symbols, InThePlotFileEachKindIsItsStrokesThenAMoveToTheCentre) {
  const struct {
    // Corners lie 0.05 inch from the centre (2, 1), hence 1.950 and 2.050 across, 0.950 and 1.050
    // up. Closed shapes draw back to their first corner; the cross and the plus lift the pen
    // between two strokes. Kinds 5 and -1 have no strokes, yet still move to the centre.
    int16_t kind;
    std::vector<std::string> lines;
  } cases[] = {
      {corvid::SYM_SQUARE,
       {"MA 1.950 1.050", "PA 2.050 1.050", "PA 2.050 0.950", "PA 1.950 0.950", "PA 1.950 1.050",
        "MA 2.000 1.000"}},
      {corvid::SYM_TRIANGLE,
       {"MA 2.000 1.050", "PA 2.050 0.950", "PA 1.950 0.950", "PA 2.000 1.050", "MA 2.000 1.000"}},
      {corvid::SYM_DIAMOND,
       {"MA 2.000 1.050", "PA 2.050 1.000", "PA 2.000 0.950", "PA 1.950 1.000", "PA 2.000 1.050",
        "MA 2.000 1.000"}},
      {corvid::SYM_CROSS,
       {"MA 1.950 1.050", "PA 2.050 0.950", "MA 1.950 0.950", "PA 2.050 1.050", "MA 2.000 1.000"}},
      {corvid::SYM_PLUS,
       {"MA 2.000 1.050", "PA 2.000 0.950", "MA 1.950 1.000", "PA 2.050 1.000", "MA 2.000 1.000"}},
      {5, {"MA 2.000 1.000"}},
      {-1, {"MA 2.000 1.000"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dos_lines(plot_to_file([&](corvid::PaperPen& pen) { pen.plot_symbol(2.0, 1.0, c.kind); })), c.lines)
        << "kind " << c.kind;
}

using Pixels = std::vector<std::pair<int, int>>;

TEST(Symbols, OnTheScreenASymbolSpansElevenColumnsAndFiveRows) {
  corvid::ScreenPen pen;
  // Centre of (2, 1) inches: column 170, row 163; corners 165/175 and 161/165.
  const struct {
    int16_t kind;
    // Exact pixel count, or 0 where none is checked. The square's outline is 2 * 11 + 2 * 3 = 28,
    // the plus 11 + 5 - 1 = 15, its crossing pixel counted once.
    int lit;
    Pixels on;   // must be lit
    Pixels off;  // must stay dark
  } cases[] = {
      {corvid::SYM_SQUARE, 28,
       {{165, 161}, {175, 161}, {175, 165}, {165, 165}, {170, 161}, {165, 163}},
       {{170, 163}, {170, 162}}},
      {corvid::SYM_TRIANGLE, 0, {{170, 161}, {165, 165}, {175, 165}, {170, 165}},
       {{165, 161}, {175, 161}, {170, 163}}},
      {corvid::SYM_DIAMOND, 0, {{170, 165}, {175, 163}, {170, 161}, {165, 163}},
       {{170, 163}, {165, 165}, {175, 161}}},
      {corvid::SYM_CROSS, 0, {{165, 165}, {175, 161}, {165, 161}, {175, 165}, {170, 163}},
       {{170, 161}, {170, 165}}},
      {corvid::SYM_PLUS, 15, {{170, 161}, {170, 165}, {165, 163}, {175, 163}, {170, 163}},
       {{165, 161}, {175, 165}}},
  };
  for (const auto& c : cases) {
    raster_page().clear();
    pen.plot_symbol(2.0, 1.0, c.kind);
    // Start values beyond the page, so the first lit pixel replaces all four and a blank page
    // fails the checks below.
    int left = 999, right = -1, top = 999, bottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 640; ++x)
        if (raster_page().get(x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    EXPECT_EQ(left, 165) << "kind " << c.kind;
    EXPECT_EQ(right, 175) << "kind " << c.kind;
    EXPECT_EQ(top, 161) << "kind " << c.kind;
    EXPECT_EQ(bottom, 165) << "kind " << c.kind;
    if (c.lit) {
      EXPECT_EQ(raster_page().lit_count(), c.lit) << "kind " << c.kind;
    }
    for (auto [x, y] : c.on) EXPECT_TRUE(raster_page().get(x, y)) << c.kind << ": " << x << "," << y;
    for (auto [x, y] : c.off) EXPECT_FALSE(raster_page().get(x, y)) << c.kind << ": " << x << "," << y;
    // The pen is up at the centre pixel.
    EXPECT_EQ(corvid::raster_current_column(), 170);
    EXPECT_EQ(corvid::raster_current_row(), 163);
    // Stop at the first failing kind: the failure flag stays set for the rest of the test, so
    // later kinds would be saved as failures too.
    if (HasFailure()) {
      std::printf("page: %s\n", corvid_test::save_page_for_failure(
                                    raster_page(), "symbol_" + std::to_string(c.kind)).c_str());
      break;
    }
  }
}

TEST(Symbols, OtherKindsAndEdgesOfTheScreen) {
  corvid::ScreenPen pen;
  for (int16_t kind : {5, -1, 100}) {
    raster_page().clear();
    // Park the pen elsewhere first, or a position left at the centre by the previous kind would
    // pass the checks below.
    corvid::raster_pen(0, 0, corvid::PEN_MOVE);
    pen.plot_symbol(2.0, 1.0, kind);
    EXPECT_EQ(raster_page().lit_count(), 0) << kind;
    EXPECT_EQ(corvid::raster_current_column(), 170) << kind;
    EXPECT_EQ(corvid::raster_current_row(), 163) << kind;
  }
  // A square at the origin: only its top edge (row 197, columns 0 to 5) and
  // the right edge below it (column 5, rows 198 and 199) are on the page.
  raster_page().clear();
  pen.plot_symbol(0, 0, corvid::SYM_SQUARE);
  // Six pixels of the top edge plus two of the right edge, whose corner (5, 197) is already
  // counted.
  EXPECT_EQ(raster_page().lit_count(), 8);
  EXPECT_TRUE(raster_page().get(0, 197));
  EXPECT_TRUE(raster_page().get(5, 199));
  // Far off the page every kind stays off it: no stroke wraps around the
  // 16-bit range to cross the page.
  raster_page().clear();
  // The page is not cleared between calls, so one stray pixel from any of them shows in the count.
  for (int16_t kind = 0; kind < 5; ++kind) {
    pen.plot_symbol(1e9, 1.0, kind);
    pen.plot_symbol(-1e9, 1.0, kind);
    pen.plot_symbol(2.0, 1e9, kind);
    pen.plot_symbol(2.0, -1e9, kind);
  }
  EXPECT_EQ(raster_page().lit_count(), 0);
  // A line drawn on from a symbol starts at its centre.
  raster_page().clear();
  pen.plot_symbol(2.0, 1.0, corvid::SYM_PLUS);
  pen.plot_pen(2.0, 0.0, corvid::PEN_DRAW);
  // Column 170 is lit without a break only if the line starts at the centre; from an arm's end at
  // column 175 it would slant.
  for (int row = 161; row <= 199; ++row) EXPECT_TRUE(raster_page().get(170, row)) << row;
}

}  // namespace
