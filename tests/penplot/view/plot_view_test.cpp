// --view's pen: the page grows along the pen's way, moves with the pen up
// ink nothing, and the view runs at the velocity asked until its key.
#include "penplot/view/plot_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace penplot {
namespace {

// A 4 x 3 inch page, drawn on the 640 x 200 page shown 4:3: 160 pixels an
// inch across, 200/3 down.
Page page_4x3() {
  Page p;
  p.width = 4;
  p.height = 3;
  return p;
}

int lit_in_row(const platform::GraphicsPage& g, int y) {
  int n = 0;
  for (int x = 0; x < platform::GraphicsPage::WIDTH; ++x) n += g.get(x, y);
  return n;
}

TEST(PenTravel, TheLineGrowsAlongThePensWayAndMovesInkNothing) {
  Drawing d;
  d.begin({1, 1.5});  // one inch from the origin up and across, pen up
  d.extend({3, 1.5});
  PenTravel travel(d, page_4x3());
  EXPECT_NEAR(travel.length(), std::hypot(1, 1.5) + 2, 1e-9);
  platform::GraphicsPage g;
  const int row = 100;  // the page's middle
  Point pen = travel.draw_until(std::hypot(1, 1.5), &g);
  EXPECT_EQ(g.lit_count(), 1);  // only the line's first point: the move drew nothing
  EXPECT_NEAR(pen.x, 1, 1e-9);
  pen = travel.draw_until(std::hypot(1, 1.5) + 1, &g);
  EXPECT_NEAR(pen.x, 2, 1e-9);
  EXPECT_NEAR(lit_in_row(g, row), 161, 1);  // from x 160 to 320
  pen = travel.draw_until(100, &g);
  EXPECT_NEAR(pen.x, 3, 1e-9);
  EXPECT_EQ(lit_in_row(g, row), 321);
  EXPECT_EQ(g.lit_count(), 321);
  EXPECT_EQ(travel.strokes(), 1u);
}

// A screen whose clock moves on a frame a call and that takes its key when told.
class ScriptedScreen : public ViewScreen {
 public:
  explicit ScriptedScreen(int key_at_frame) : key_at_(key_at_frame) {}
  void show(const platform::GraphicsPage& page, const std::string& status) override {
    lit.push_back(page.lit_count());
    statuses.push_back(status);
  }
  bool key_within(int ms) override {
    waits.push_back(ms);
    now_ += ms < 0 ? 0 : ms;
    return static_cast<int>(lit.size()) >= key_at_;
  }
  double now_ms() override { return now_; }
  std::vector<int> lit;
  std::vector<std::string> statuses;
  std::vector<int> waits;

 private:
  int key_at_;
  double now_ = 0;
};

TEST(ViewPlot, DrawsAtTheVelocityAndEndsOnAKey) {
  Drawing d;
  d.begin({0, 1.5});
  d.extend({4, 1.5});
  // 2.54 cm/s: an inch a second, 0.04 inch a frame. The pen first moves up
  // the inch and a half from the origin to the line, then draws it: at the
  // 50th frame it has gone 1.96 inches, 0.46 of them along the line.
  ScriptedScreen stopped(50);
  view_plot(d, page_4x3(), 2.54, 1, &stopped);
  ASSERT_EQ(stopped.lit.size(), 50u);
  EXPECT_EQ(stopped.lit[30], 0);  // still on its way to the line
  EXPECT_NEAR(stopped.lit.back(), 0.46 * 160, 2);
  EXPECT_LT(stopped.lit[40], stopped.lit[45]);
  EXPECT_EQ(stopped.statuses.back(), "pen at 0.460, 1.500 in   stroke 1 of 1   any key ends");
  // Twice as fast, the 5.5 inches take 69 frames; then it waits for its key.
  ScriptedScreen fast(1000);
  view_plot(d, page_4x3(), 2.54, 2, &fast);
  EXPECT_EQ(fast.waits.back(), -1);
  EXPECT_EQ(fast.lit.size(), 70u);
  EXPECT_EQ(fast.statuses.back(), "pen at 4.000, 1.500 in   stroke 1 of 1   drawn; any key ends");
  EXPECT_EQ(fast.lit.back(), 640);
}

}  // namespace
}  // namespace penplot
