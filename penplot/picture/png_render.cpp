#include "penplot/picture/png_render.h"

#include <cmath>

namespace penplot {
namespace {

// cairo's scan conversion costs, on every row a path spans, the edges that
// cross it: one path of thousands of long strokes crossing each other costs
// their square. Pieces of a bounded length keep the rows and edges of each
// stroke few, so the cost grows with the ink alone. The round caps where two
// pieces meet cover what the round join would have; only the anti-aliasing
// of the pixels at the seam changes, a little.
constexpr double PIECE_PIXELS = 256;   // longest piece, in pixels of the image
constexpr int PIECE_SEGMENTS = 64;     // most segments in one piece
// A point nearer than this to the last one stroked moves the line by less
// than the anti-aliasing can show, under a pen nearly two pixels wide at
// 150 dpi; cairo's cost is by the segment, so a curve plotted in steps of a
// hundredth of a pixel would cost a hundred times what it shows.
constexpr double LEAST_STEP_PIXELS = 0.25;

class PieceStroker {
 public:
  explicit PieceStroker(cairo_t* cr) : cr_(cr) {}

  void begin(double x, double y) {
    finish();
    cairo_move_to(cr_, x, y);
    x_ = x;
    y_ = y;
    open_ = true;
  }

  // The polyline on to (x, y); a step too small to show waits for the next
  // one, or for the polyline's end.
  void line_to(double x, double y) {
    const double dx = x - x_, dy = y - y_;
    if (dx * dx + dy * dy < LEAST_STEP_PIXELS * LEAST_STEP_PIXELS) {
      pending_x_ = x;
      pending_y_ = y;
      pending_ = true;
      return;
    }
    pending_ = false;
    stroke_to(x, y);
  }

  void finish() {
    if (pending_) stroke_to(pending_x_, pending_y_);
    pending_ = false;
    if (open_) cairo_stroke(cr_);
    open_ = false;
    segments_ = 0;
    length_ = 0;
  }

 private:
  void stroke_to(double x, double y) {
    const double dx = x - x_, dy = y - y_, length = std::hypot(dx, dy);
    // A long segment is cut into pieces of equal length.
    const int cuts = length > PIECE_PIXELS ? static_cast<int>(std::ceil(length / PIECE_PIXELS)) : 1;
    for (int i = 1; i <= cuts; ++i) {
      const double px = i == cuts ? x : x_ + dx * i / cuts, py = i == cuts ? y : y_ + dy * i / cuts;
      const double part = length / cuts;
      if (segments_ > 0 && (segments_ == PIECE_SEGMENTS || length_ + part > PIECE_PIXELS)) restart();
      cairo_line_to(cr_, px, py);
      ++segments_;
      length_ += part;
      last_x_ = px;
      last_y_ = py;
    }
    x_ = x;
    y_ = y;
  }

  // The piece stroked, the next one begun where it ended.
  void restart() {
    cairo_stroke(cr_);
    cairo_move_to(cr_, last_x_, last_y_);
    segments_ = 0;
    length_ = 0;
  }

  cairo_t* cr_;
  double x_ = 0, y_ = 0;            // the polyline's last point stroked
  double pending_x_ = 0, pending_y_ = 0;
  bool pending_ = false;            // a step too small, not yet stroked
  double last_x_ = 0, last_y_ = 0;  // the piece's last point
  int segments_ = 0;
  double length_ = 0;
  bool open_ = false;
};

}  // namespace

void draw_page(cairo_t* cr, const Drawing& drawing, const Page& page, double units_per_inch,
               const PenColours& colours) {
  // The pen is the same on the page whatever the drawing's scale.
  cairo_save(cr);
  cairo_set_line_width(cr, PEN_WIDTH_MM / 25.4 * units_per_inch);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const std::vector<Point>& points = drawing.points();
  PieceStroker stroker(cr);
  for (const ColourRun& run : colour_runs(drawing, colours)) {
    stroker.finish();
    cairo_set_source_rgb(cr, run.colour.r / 255.0, run.colour.g / 255.0, run.colour.b / 255.0);
    for (std::size_t i = run.first; i < run.end; ++i) {
      const std::size_t first = drawing.start(i), end = drawing.start(i + 1);
      for (std::size_t k = first; k < end; ++k) {
        Point p = page.place(points[k]);
        const double x = p.x * units_per_inch, y = (page.height - p.y) * units_per_inch;
        if (k == first) {
          stroker.begin(x, y);
          // A polyline of one point is the pen set down: a dot.
          if (end - first == 1) stroker.line_to(x, y);
        } else {
          stroker.line_to(x, y);
        }
      }
    }
  }
  stroker.finish();
  cairo_restore(cr);
}

}  // namespace penplot
