#include "corvid/charts/hatch.h"

#include <cmath>
#include <utility>

#include "corvid/output/pen.h"
#include "corvid/output/screen_pen.h"

namespace corvid {

namespace {

struct HatchPattern {
  bool from_top;  // the start edge: top (y1) or bottom (y0)
  double dx;
  double dy;
};

// Whole pixel steps of the screen, used as they are for paper too.
constexpr double columns(double n) { return n / SCREEN_X_PIXELS_PER_INCH; }
constexpr double rows(double n) { return n / SCREEN_Y_PIXELS_PER_INCH; }

const HatchPattern HATCH_PATTERNS[5] = {
    {true, columns(8), -rows(8)},  {false, columns(8), rows(8)},
    {true, columns(20), -rows(4)}, {false, columns(20), rows(4)},
    {true, columns(6), -rows(3)},
};

// As many strokes as a 16-bit count holds; only a box reaching far off the
// page needs more.
constexpr double HATCH_STROKE_LIMIT = 32767;

// The box's outline, from (x0, y0) up and round; then, unless `pattern` is
// none of the five (the outline is all), true with the corners in order. A
// bar of a negative value arrives upside down; the strokes are laid in the
// box as it stands on the page, so they stay inside its outline.
bool outline_box(Pen& pen, double& x0, double& x1, double& y0, double& y1, int16_t pattern) {
  pen.plot_pen(x0, y0, PEN_MOVE);
  pen.plot_pen(x0, y1, PEN_DRAW);
  pen.plot_pen(x1, y1, PEN_DRAW);
  pen.plot_pen(x1, y0, PEN_DRAW);
  pen.plot_pen(x0, y0, PEN_DRAW);
  if (pattern < 0 || pattern > 4) return false;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return true;
}

}  // namespace

void draw_hatched_box(Pen& pen, double x0, double x1, double y0, double y1, int16_t pattern) {
  if (!outline_box(pen, x0, x1, y0, y1, pattern)) return;

  const HatchPattern& hp = HATCH_PATTERNS[pattern];
  const double start = hp.from_top ? y1 : y0;
  const double ady = std::fabs(hp.dy);
  double count = ((x1 - x0) * ady / hp.dx + y1 - y0) / ady;
  if (!(count >= 1)) return;  // also a box whose size is not a number
  if (count > HATCH_STROKE_LIMIT) count = HATCH_STROKE_LIMIT;
  const int n = static_cast<int>(count);

  for (int k = 1; k <= n; ++k) {
    double ax = x0, ay = start + k * hp.dy;
    double bx = x0 + k * hp.dx, by = start;
    if (ay < y0) {
      ax = ax + (ax - bx) * (y0 - ay) / (ay - by);
      ay = y0;
    }
    if (ay > y1) {
      ax = ax + (ax - bx) * (y1 - ay) / (ay - by);
      ay = y1;
    }
    // In a box of no height A can land on B; the stroke is then one point.
    if (bx > x1 && bx != ax) {
      by = by + (by - ay) * (x1 - bx) / (bx - ax);
      bx = x1;
    }
    pen.plot_pen(ax, ay, PEN_MOVE);
    pen.plot_pen(bx, by, PEN_DRAW);
  }
}

namespace {

// Parallel lines at `degrees` from the x axis, `spacing` inches apart.
struct LineFamily {
  double degrees;
  double spacing;
};
struct SetHatching {
  int families;
  LineFamily family[2];
};
const SetHatching SET_HATCHINGS[5] = {
    {1, {{45, 0.1}}}, {1, {{0, 0.08}}}, {1, {{90, 0.08}}}, {1, {{135, 0.1}}}, {2, {{45, 0.14}, {135, 0.14}}},
};

// The lines of one family inside the box, each cut at the box's edges.
void hatch_family(Pen& pen, double x0, double x1, double y0, double y1, const LineFamily& f) {
  const double a = f.degrees * M_PI / 180, ux = std::cos(a), uy = std::sin(a);
  const double nx = -uy, ny = ux;  // the lines are n . p = d
  double dmin = 0, dmax = 0;
  bool first = true;
  for (double x : {x0, x1})
    for (double y : {y0, y1}) {
      const double d = nx * x + ny * y;
      dmin = first ? d : std::fmin(dmin, d);
      dmax = first ? d : std::fmax(dmax, d);
      first = false;
    }
  const double begin = std::ceil(dmin / f.spacing), end = std::floor(dmax / f.spacing);
  if (!(end - begin < HATCH_STROKE_LIMIT)) return;  // also a box whose size is not a number
  for (double i = begin; i <= end; ++i) {
    const double d = i * f.spacing, px = d * nx, py = d * ny;
    // The stretch of the line p + t u inside the box, slab by slab.
    double t0 = -INFINITY, t1 = INFINITY;
    auto slab = [&](double p, double u, double lo, double hi) {
      if (std::fabs(u) < 1e-12) {
        if (!(p > lo && p < hi)) t0 = INFINITY;  // along an edge: the outline is there
        return;
      }
      double a0 = (lo - p) / u, a1 = (hi - p) / u;
      if (a0 > a1) std::swap(a0, a1);
      t0 = std::fmax(t0, a0);
      t1 = std::fmin(t1, a1);
    };
    slab(px, ux, x0, x1);
    slab(py, uy, y0, y1);
    if (!(t0 < t1)) continue;  // a corner touched, or outside
    pen.plot_pen(px + t0 * ux, py + t0 * uy, PEN_MOVE);
    pen.plot_pen(px + t1 * ux, py + t1 * uy, PEN_DRAW);
  }
}

}  // namespace

void draw_set_hatched_box(Pen& pen, double x0, double x1, double y0, double y1, int16_t k) {
  if (!outline_box(pen, x0, x1, y0, y1, k)) return;
  for (double v : {x0, x1, y0, y1})
    if (!std::isfinite(v)) return;
  const SetHatching& h = SET_HATCHINGS[k];
  for (int i = 0; i < h.families; ++i) hatch_family(pen, x0, x1, y0, y1, h.family[i]);
}

}  // namespace corvid
