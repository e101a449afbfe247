#include "penplot/page_setup.h"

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
  struct Case {
    const char* what;
    Bounds drawing;
    const DeviceSettings* device;
    double width, height, scale;
    Point from1, to1, from2, to2;
  };
  const DeviceSettings plotter{10, 7.5, false, 0, "flatbed"};
  const DeviceSettings turning{10, 7.5, true, 6, "turning"};
  const DeviceSettings small{4, 3, false, 0, "small"};
  const Case cases[] = {
      {"the box and a margin", box(1, 1, 3, 2), nullptr, 2.5, 1.5, 1, {1, 1}, {0.25, 0.25}, {3, 2}, {2.25, 1.25}},
      {"negative coordinates", box(-1, -2, 3, 2), nullptr, 4.5, 4.5, 1, {-1, -2}, {0.25, 0.25}, {0, 0}, {1.25, 2.25}},
      {"at the plotter's origin", box(1, 1, 3, 2), &plotter, 10, 7.5, 1, {0, 0}, {0, 0}, {3, 2}, {3, 2}},
      {"turned counter-clockwise", box(1, 1, 3, 2), &turning, 10, 7.5, 1, {0, 0}, {10, 0}, {3, 2}, {8, 3}},
      {"moved onto the page", box(-0.5, 1, 3, 2), &plotter, 10, 7.5, 1, {-0.5, 1}, {0, 1}, {3, 2}, {3.5, 2}},
      {"moved down onto it", box(1, 1, 3, 8), &plotter, 10, 7.5, 1, {1, 8}, {1, 7.5}, {1, 1}, {1, 0.5}},
      {"scaled to fit", box(0, 0, 8, 3), &small, 4, 3, 0.5, {0, 0}, {0, 0}, {8, 3}, {4, 1.5}},
      {"scaled from its corner", box(2, 2, 10, 5), &small, 4, 3, 0.5, {2, 2}, {0, 0}, {10, 5}, {4, 1.5}},
      {"turned and scaled", box(0, 0, 10, 7.5), &turning, 10, 7.5, 0.75, {0, 0}, {5.625, 0}, {10, 7.5}, {0, 7.5}},
  };
  for (const Case& c : cases) {
    Page page = c.device ? page_for_device(c.drawing, *c.device) : page_around(c.drawing);
    EXPECT_DOUBLE_EQ(page.width, c.width) << c.what;
    EXPECT_DOUBLE_EQ(page.height, c.height) << c.what;
    EXPECT_DOUBLE_EQ(page.scale, c.scale) << c.what;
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
  Page device = page_for_device(Bounds{}, DeviceSettings{11, 8.5, true, 0, ""});
  EXPECT_DOUBLE_EQ(device.width, 11);
  EXPECT_DOUBLE_EQ(device.scale, 1);
}

}  // namespace
}  // namespace penplot
