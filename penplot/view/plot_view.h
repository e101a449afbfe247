// penplot --view: the plot drawn on the graphics page corvid's View shows,
// stroke by stroke as the pen would draw it, at the pen's velocity (or a
// number of times faster), with the pen's position, until a key ends it.
// The terminal itself is the caller's (main.cpp), behind ViewScreen.
#pragma once
#include <string>
#include <vector>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"
#include "platform/pc/graphics_page.h"

namespace penplot {

// A pen plotter's usual speed, for a plot whose device sets none.
constexpr double DEFAULT_VIEW_VELOCITY = 38;  // cm/s
// How often the page is shown while the pen moves.
constexpr int VIEW_FRAME_MS = 40;

class ViewScreen {
 public:
  virtual ~ViewScreen() = default;
  virtual void show(const platform::GraphicsPage& page, const std::string& status) = 0;
  // Waits up to ms (forever when negative) for a key; true when one came.
  virtual bool key_within(int ms) = 0;
  // Milliseconds from some fixed start.
  virtual double now_ms() = 0;
};

// The drawing's pen travel on its page, for the view.
class PenTravel {
 public:
  PenTravel(const Drawing& drawing, const Page& page);
  double length() const { return total_; }  // inches, pen up and down
  // The page with everything drawn up to `travel` inches along the pen's
  // way, drawn on from where the last call stopped; where the pen is.
  Point draw_until(double travel, platform::GraphicsPage* page);
  std::size_t strokes() const { return strokes_; }
  std::size_t strokes_drawn() const { return drawn_strokes_; }

 private:
  struct Segment {
    Point a, b;  // page inches
    bool down;
    double start;  // travel at a
  };
  void line(Point a, Point b, platform::GraphicsPage* page) const;
  std::vector<Segment> segments_;
  double total_ = 0;
  std::size_t next_ = 0;
  double done_ = 0;
  std::size_t strokes_ = 0, drawn_strokes_ = 0;
  double scale_ = 1, ox_ = 0, oy_ = 0, page_height_ = 0;
};

// Runs the view to its key: velocity in cm/s, speed the times faster.
void view_plot(const Drawing& drawing, const Page& page, double velocity, double speed, ViewScreen* screen);

}  // namespace penplot
