/*
 * Checks how page_around, page_for_device and page_of_size lay a drawing's bounds on a page,
 * against numbers worked out by hand. Each table row gives the bounds, the page wanted, and two
 * points of the drawing with the places they should land, in inches with y upward. The loops build
 * the Page, compare its size and scale, then send both points through place(). Empty bounds come
 * last, as they have no extent to fit.
 */
#include "penplot/page/page_setup.h"

#include <gtest/gtest.h>

namespace penplot {
namespace {

Bounds box(double left, double bottom, double right, double top) {
  Bounds b;
  b.add({left, bottom});
  b.add({right, top});
  return b;
}

// Two corners of the drawing and where each lands on the page, in inches.
TEST(PageSetup, SetsTheDrawingOnThePage) {
  // A null device sends the row to page_around, which takes no pen, so pen counts only in rows
  // with a device.
  struct Case {
    const char* what;
    Bounds drawing;
    const DeviceSettings* device;
    double pen;
    double width, height, scale;
    Point from1, to1, from2, to2;
  };
  const DeviceSettings plotter{10, 7.5, false, 0, "flatbed"};
  // Turning leaves the page 10 x 7.5 and rotates the drawing on it: at full scale (x, y) goes to
  // (10 - y, x), so (3, 2) lands on (8, 3).
  const DeviceSettings turning{10, 7.5, true, 6, "turning"};
  const DeviceSettings small{4, 3, false, 0, "small"};
  // The last field makes it a printer, with 0.25 inch kept clear on each side: 8 x 10.5 leaves
  // room for 7.5 x 10.
  const DeviceSettings printer{8, 10.5, false, 0, "laser", true};
  const DeviceSettings turned_printer{8, 10.5, true, 0, "laser", true};
  // The tighter side sets the scale: the height allows 7.48 / 7.5 = 0.9973, the width 9.98 / 10 =
  // 0.998.
  const double fit = 7.48 / 7.5;  // a 10 x 7.5 drawing on its own plotter's page, less the pen
  // A drawing that fits keeps scale 1 and moves only as far as it must; a larger one is scaled and
  // centred. Turned, 10 x 7.5 needs 10 of height, so it gets 7.5 / 10 = 0.75, and its width of
  // 5.625 starts at (10 - 5.625) / 2 = 2.1875.
  const Case cases[] = {
      {"the box and a margin", box(1, 1, 3, 2), nullptr, 0, 2.5, 1.5, 1, {1, 1}, {0.25, 0.25}, {3, 2}, {2.25, 1.25}},
      {"negative coordinates", box(-1, -2, 3, 2), nullptr, 0, 4.5, 4.5, 1, {-1, -2}, {0.25, 0.25}, {0, 0}, {1.25, 2.25}},
      {"at the plotter's origin", box(1, 1, 3, 2), &plotter, 0, 10, 7.5, 1, {0, 0}, {0, 0}, {3, 2}, {3, 2}},
      {"turned counter-clockwise", box(1, 1, 3, 2), &turning, 0, 10, 7.5, 1, {0, 0}, {10, 0}, {3, 2}, {8, 3}},
      {"moved onto the page", box(-0.5, 1, 3, 2), &plotter, 0, 10, 7.5, 1, {-0.5, 1}, {0, 1}, {3, 2}, {3.5, 2}},
      {"moved down onto it", box(1, 1, 3, 8), &plotter, 0, 10, 7.5, 1, {1, 8}, {1, 7.5}, {1, 1}, {1, 0.5}},
      {"scaled, centred across", box(0, 0, 3, 7.5), &plotter, 0.02, 10, 7.5, fit, {0, 0},
       {0.01 + (9.98 - 3 * fit) / 2, 0.01}, {3, 7.5}, {0.01 + (9.98 + 3 * fit) / 2, 7.49}},
      {"the pen moved in", box(0, 1, 3, 2), &plotter, 0.02, 10, 7.5, 1, {0, 1}, {0.01, 1}, {3, 2}, {3.01, 2}},
      {"scaled to fit, centred", box(0, 0, 8, 3), &small, 0, 4, 3, 0.5, {0, 0}, {0, 0.75}, {8, 3}, {4, 2.25}},
      {"scaled from its corner", box(2, 2, 10, 5), &small, 0, 4, 3, 0.5, {2, 2}, {0, 0.75}, {10, 5}, {4, 2.25}},
      {"turned and scaled", box(0, 0, 10, 7.5), &turning, 0, 10, 7.5, 0.75, {0, 0}, {7.8125, 0}, {10, 7.5},
       {2.1875, 7.5}},
      {"a plotter's whole page", box(0, 0, 10, 7.5), &plotter, 0.02, 10, 7.5, fit, {0, 0},
       {0.01 + (9.98 - 10 * fit) / 2, 0.01}, {10, 7.5}, {0.01 + (9.98 + 10 * fit) / 2, 7.49}},
      {"inside a printer's margin", box(1, 1, 3, 2), &printer, 0, 8, 10.5, 1, {1, 1}, {1, 1}, {3, 2}, {3, 2}},
      {"moved into it", box(0, 0, 3, 2), &printer, 0.02, 8, 10.5, 1, {0, 0}, {0.26, 0.26}, {3, 2}, {3.26, 2.26}},
      {"scaled within it", box(0, 0, 10, 7.5), &printer, 0, 8, 10.5, 0.75, {0, 0}, {0.25, 2.4375}, {10, 7.5},
       {7.75, 8.0625}},
      {"turned within it", box(0, 0, 10, 7.5), &turned_printer, 0, 8, 10.5, 1, {0, 0}, {7.75, 0.25}, {10, 7.5},
       {0.25, 10.25}},
  };
  for (const Case& c : cases) {
    Page page = c.device ? page_for_device(c.drawing, *c.device, c.pen) : page_around(c.drawing);
    EXPECT_DOUBLE_EQ(page.width, c.width) << c.what;
    EXPECT_DOUBLE_EQ(page.height, c.height) << c.what;
    EXPECT_NEAR(page.scale, c.scale, 1e-12) << c.what;
    // Two points apart in both x and y pin shift, scale and turn together; with one, a wrong shift
    // could hide a wrong scale.
    for (auto [from, to] : {std::pair{c.from1, c.to1}, std::pair{c.from2, c.to2}}) {
      Point p = page.place(from);
      EXPECT_NEAR(p.x, to.x, 1e-12) << c.what << " (" << from.x << ", " << from.y << ")";
      EXPECT_NEAR(p.y, to.y, 1e-12) << c.what << " (" << from.x << ", " << from.y << ")";
    }
  }
}

// A page of the size asked for: the drawing centred on it, scaled down to
// the room within its margins when it is larger, never up.
TEST(PageSetup, APageOfAGivenSizeCentresTheDrawingScaledDownToFit) {
  struct Case {
    const char* what;
    Bounds drawing;
    double width, height, scale;
    Point from1, to1, from2, to2;
  };
  // On 6 x 4 the room is 5.5 x 3.5. The 11 x 2 drawing takes the smaller of 5.5 / 11 and 3.5 / 2,
  // so 0.5, and its height of 1 starts at (4 - 1) / 2 = 1.5.
  const Case cases[] = {
      {"smaller, only centred", box(1, 1, 3, 2), 6, 4, 1, {1, 1}, {2, 1.5}, {3, 2}, {4, 2.5}},
      {"wider, fits across", box(0, 0, 11, 2), 6, 4, 0.5, {0, 0}, {0.25, 1.5}, {11, 2}, {5.75, 2.5}},
      {"taller, fits up", box(-2, -2, 2, 5), 6, 4, 0.5, {-2, -2}, {2, 0.25}, {2, 5}, {4, 3.75}},
      {"just fits", box(0, 0, 5.5, 3.5), 6, 4, 1, {0, 0}, {0.25, 0.25}, {5.5, 3.5}, {5.75, 3.75}},
      {"a small page keeps a quarter", box(0, 0, 2, 1), 1, 1, 0.25, {0, 0}, {0.25, 0.375}, {2, 1}, {0.75, 0.625}},
  };
  for (const Case& c : cases) {
    Page page = page_of_size(c.drawing, c.width, c.height);
    EXPECT_DOUBLE_EQ(page.width, c.width) << c.what;
    EXPECT_DOUBLE_EQ(page.height, c.height) << c.what;
    EXPECT_FALSE(page.rotated) << c.what;
    EXPECT_NEAR(page.scale, c.scale, 1e-12) << c.what;
    for (auto [from, to] : {std::pair{c.from1, c.to1}, std::pair{c.from2, c.to2}}) {
      Point p = page.place(from);
      EXPECT_NEAR(p.x, to.x, 1e-12) << c.what << " (" << from.x << ", " << from.y << ")";
      EXPECT_NEAR(p.y, to.y, 1e-12) << c.what << " (" << from.x << ", " << from.y << ")";
    }
  }
}

TEST(PageSetup, AnEmptyDrawingGetsAPageAllTheSame) {
  Page around = page_around(Bounds{});
  EXPECT_DOUBLE_EQ(around.width, 2 * PAGE_MARGIN);
  EXPECT_DOUBLE_EQ(around.height, 2 * PAGE_MARGIN);
  Page device = page_for_device(Bounds{}, DeviceSettings{11, 8.5, true, 0, ""}, 0.01);
  EXPECT_DOUBLE_EQ(device.width, 11);
  EXPECT_DOUBLE_EQ(device.scale, 1);
  Page sized = page_of_size(Bounds{}, 6, 4);
  EXPECT_DOUBLE_EQ(sized.width, 6);
  EXPECT_DOUBLE_EQ(sized.height, 4);
  EXPECT_DOUBLE_EQ(sized.scale, 1);
}

}  // namespace
}  // namespace penplot
