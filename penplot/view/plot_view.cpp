/*
 * Plays a drawing back as a pen plotting it. PenTravel flattens the strokes into segments, pen up
 * and pen down, each knowing the distance travelled before it. view_plot turns elapsed time into
 * such a distance, and draw_until adds the ink up to there to a page that is kept from frame to
 * frame.
 */
#include "penplot/view/plot_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/pc/crt_format.h"

namespace penplot {

namespace {

// The page of 640 x 200 shows on a 4:3 screen: a pixel 2.4 times as high as
// it is wide.
constexpr double SCREEN_WIDTH = platform::GraphicsPage::WIDTH;
constexpr double SCREEN_HEIGHT = SCREEN_WIDTH * 3 / 4;
constexpr double PIXEL_ASPECT = SCREEN_HEIGHT / platform::GraphicsPage::HEIGHT;

}  // namespace

PenTravel::PenTravel(const Drawing& drawing, const Page& page) {
  page_height_ = page.height;
  // Layout is in square units, 640 x 480, and only line divides by the pixel's aspect. A page of
  // 10 x 5 inches gets min(64, 96) = 64 units an inch and is 320 high, so 80 are left above and
  // below.
  scale_ = page.width > 0 && page.height > 0 ? std::min(SCREEN_WIDTH / page.width, SCREEN_HEIGHT / page.height) : 1;
  ox_ = (SCREEN_WIDTH - page.width * scale_) / 2;
  oy_ = (SCREEN_HEIGHT - page.height * scale_) / 2;
  const std::vector<Point>& points = drawing.points();
  Point pen{0, 0};
  for (std::size_t i = 0; i < drawing.polylines(); ++i) {
    const std::size_t first = drawing.start(i), end = drawing.start(i + 1);
    if (first >= end) continue;
    const Point a = page.place(points[first]);
    // The way to a stroke counts as travel too, from the page's corner for the first. total_ is
    // stored before this segment's length is added.
    segments_.push_back({pen, a, false, total_});
    total_ += std::hypot(a.x - pen.x, a.y - pen.y);
    // A dot of the pen is a stroke of no length, drawn where it stands.
    segments_.push_back({a, a, true, total_});
    pen = a;
    for (std::size_t k = first + 1; k < end; ++k) {
      const Point b = page.place(points[k]);
      segments_.push_back({pen, b, true, total_});
      total_ += std::hypot(b.x - pen.x, b.y - pen.y);
      pen = b;
    }
    ++strokes_;
  }
}

void PenTravel::line(Point a, Point b, platform::GraphicsPage* page) const {
  auto px = [&](Point p) { return std::lround(ox_ + p.x * scale_); };
  auto py = [&](Point p) { return std::lround((oy_ + (page_height_ - p.y) * scale_) / PIXEL_ASPECT); };
  long x0 = px(a), y0 = py(a), x1 = px(b), y1 = py(b);
  const long dx = std::labs(x1 - x0), dy = -std::labs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  long err = dx + dy;
  // A line takes one pass a pixel along its longer side; the guard cuts off one whose ends lie
  // very far apart.
  for (int guard = 0; guard < 4096; ++guard) {
    page->set(static_cast<int>(x0), static_cast<int>(y0));
    if (x0 == x1 && y0 == y1) break;
    // Taken once, so that both tests see the error from before either step.
    const long e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

// Draws only what lies between the last call's travel and this one, so calls need the same page
// and a travel that does not fall. next_ and done_ hold the place reached.
Point PenTravel::draw_until(double travel, platform::GraphicsPage* page) {
  Point pen = next_ < segments_.size() ? segments_[next_].a : segments_.empty() ? Point{0, 0} : segments_.back().b;
  while (next_ < segments_.size()) {
    const Segment& s = segments_[next_];
    const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    const double from = std::max(done_, s.start);
    if (travel < s.start + length) {
      // The pen part of the way along this one.
      const double t = length > 0 ? (travel - s.start) / length : 1;
      // With a segment starting at 2 and 4 long, inked to 3 and now travelled to 5, f is 0.25 and
      // t 0.75.
      const double f = length > 0 ? (from - s.start) / length : 0;
      const Point at{s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t};
      if (s.down && t > f) line({s.a.x + (s.b.x - s.a.x) * f, s.a.y + (s.b.y - s.a.y) * f}, at, page);
      done_ = std::max(done_, travel);
      return at;
    }
    if (s.down)
      line({s.a.x + (s.b.x - s.a.x) * (length > 0 ? (from - s.start) / length : 0),
            s.a.y + (s.b.y - s.a.y) * (length > 0 ? (from - s.start) / length : 0)},
           s.b, page);
    // Counts a stroke when the pen arrives at its start, so the status names the one being drawn.
    if (!s.down && next_ + 1 < segments_.size()) ++drawn_strokes_;
    pen = s.b;
    ++next_;
    done_ = s.start + length;
  }
  return pen;
}

void view_plot(const Drawing& drawing, const Page& page, double velocity, double speed, ViewScreen* screen) {
  PenTravel travel(drawing, page);
  platform::GraphicsPage shown;
  // Velocity is in centimetres a second: 25.4 at speed 1 gives 0.01 inch a millisecond.
  const double inches_per_ms = velocity / 2.54 / 1000 * speed;
  const double start = screen->now_ms();
  for (;;) {
    // Capped at the full length, so the last frame ends exactly there and the test for done holds;
    // an empty drawing is done in its first frame.
    const double along = std::min(travel.length(), (screen->now_ms() - start) * inches_per_ms);
    const Point pen = travel.draw_until(along, &shown);
    const bool done = along >= travel.length();
    std::string status = platform::crt_format("pen at %.3f, %.3f in", pen.x, pen.y) + "   stroke " +
                         std::to_string(travel.strokes_drawn()) + " of " + std::to_string(travel.strokes());
    status += done ? "   drawn; any key ends" : "   any key ends";
    screen->show(shown, status);
    if (screen->key_within(done ? -1 : VIEW_FRAME_MS) || done) return;
  }
}

}  // namespace penplot
