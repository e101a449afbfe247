// The shapes HpglPlotter draws whatever the pen's state: arcs and circles,
// rectangles edged or filled, and the polygon buffer edged or filled.
#include <algorithm>
#include <cmath>

#include "penplot/device_streams/hpgl_plotter.h"

namespace penplot {

namespace {

// Solid fills lay their lines a little closer than the pen is wide, so that
// no paper shows between them.
constexpr double SOLID_FILL_SPACING = 0.25 * 40;  // plotter units: 0.25 mm
constexpr std::size_t MAX_FILL_LINES = 20000;

}  // namespace

void HpglPlotter::arc(HpglPoint centre_user, double sweep, double chord) {
  // Traced in user units, so that anisotropic scaling makes an ellipse's arc.
  for (const HpglPoint& q : arc_points(centre_user, to_user(at_), sweep, chord)) pen_to(to_plotter(q.x, q.y));
}

void HpglPlotter::circle(double radius, double chord) {
  const HpglPoint centre = at_;
  const HpglPoint cu = to_user(centre);
  const bool was_down = down_;
  down_ = false;
  pen_to(to_plotter(cu.x + radius, cu.y));
  down_ = true;
  for (const HpglPoint& q : arc_points(cu, {cu.x + radius, cu.y}, 360, chord)) pen_to(to_plotter(q.x, q.y));
  down_ = false;
  pen_to(centre);
  down_ = was_down;
}

void HpglPlotter::rectangle(HpglPoint corner, bool fill) {
  const HpglPoint a = at_;
  closed_shape({a, {corner.x, a.y}, corner, {a.x, corner.y}}, fill);
  at_ = a;
}

void HpglPlotter::closed_shape(const std::vector<HpglPoint>& outline, bool fill) {
  if (fill) {
    polygons_.assign(1, {});
    for (const HpglPoint& p : outline) polygons_[0].push_back({p, true});
    fill_buffer(false);
  } else {
    const bool was_down = down_;
    end_stroke();
    for (std::size_t i = 1; i <= outline.size(); ++i) line_to(outline[i % outline.size()]);
    end_stroke();
    down_ = was_down;
  }
}

void HpglPlotter::fill_buffer(bool nonzero) {
  std::vector<std::vector<HpglPoint>> polys;
  for (const auto& poly : polygons_) {
    polys.emplace_back();
    for (const PolygonPoint& q : poly) polys.back().push_back(on_paper(q.p));
  }
  const double diagonal = std::hypot(p2_.x - p1_.x, p2_.y - p1_.y);
  double spacing = SOLID_FILL_SPACING, angle = 0;
  bool cross = false;
  if (fill_kind_ == 3 || fill_kind_ == 4) {
    spacing = fill_spacing_ > 0 ? fill_spacing_ : diagonal / 100;
    angle = fill_angle_;
    cross = fill_kind_ == 4;
  } else if (fill_kind_ == 10) {
    // Shading as lines whose ink covers the page as much as the shade asks.
    spacing = SOLID_FILL_SPACING * 100 / std::clamp(fill_spacing_, 1.0, 100.0);
  }
  const HpglPoint saved = at_;
  for (int pass = 0; pass < (cross ? 2 : 1); ++pass)
    for (const HpglSegment& s : fill_lines(polys, spacing, angle + pass * 90, nonzero, MAX_FILL_LINES)) {
      end_stroke();
      stroke_.pen = pen_;
      stroke_.inked = inked_;
      stroke_.points = {s.a, s.b};
      end_stroke();
    }
  at_ = saved;
}

void HpglPlotter::edge_buffer() {
  const HpglPoint saved = at_;
  for (const auto& poly : polygons_) {
    if (poly.empty()) continue;
    end_stroke();
    at_ = poly[0].p;
    for (std::size_t i = 1; i <= poly.size(); ++i) {
      const PolygonPoint& q = poly[i % poly.size()];
      if (i == poly.size() || q.down)
        line_to(q.p);
      else {
        end_stroke();
        at_ = q.p;
      }
    }
    end_stroke();
  }
  at_ = saved;
}

}  // namespace penplot

namespace penplot {

void HpglPlotter::wedge(double radius, double start, double sweep, double chord, bool fill) {
  const HpglPoint centre = at_;
  const HpglPoint cu = to_user(centre);
  const double a = start * std::acos(-1.0) / 180;
  const HpglPoint edge = {cu.x + radius * std::cos(a), cu.y + radius * std::sin(a)};
  std::vector<HpglPoint> outline = {centre, to_plotter(edge.x, edge.y)};
  for (const HpglPoint& q : arc_points(cu, edge, sweep, chord)) outline.push_back(to_plotter(q.x, q.y));
  closed_shape(outline, fill);
  at_ = centre;
}

void HpglPlotter::three_point_arc(HpglPoint through, HpglPoint end, double chord) {
  // The circle through the pen's point and the two: its centre where the
  // chords' perpendicular bisectors meet, the sweep the way that passes
  // `through`. Points on one line make a line.
  const HpglPoint a = to_user(at_), b = to_user(through), c = to_user(end);
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-9 || !std::isfinite(d)) {
    pen_to(end);
    return;
  }
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  const HpglPoint o = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
  auto angle = [&](HpglPoint p) { return std::atan2(p.y - o.y, p.x - o.x) * 180 / std::acos(-1.0); };
  auto turn = [](double from, double to) { return std::fmod(std::fmod(to - from, 360) + 360, 360); };
  const double to_b = turn(angle(a), angle(b)), to_c = turn(angle(a), angle(c));
  const double sweep = to_b <= to_c ? to_c : to_c - 360;  // counter-clockwise if b lies on the way
  for (const HpglPoint& q : arc_points(o, a, sweep, chord)) pen_to(to_plotter(q.x, q.y));
}

void HpglPlotter::bezier(HpglPoint c1, HpglPoint c2, HpglPoint end) {
  // Cubic, in pieces short enough to look round: one for each of its
  // control polygon's 1/40 inch, up to 200.
  const HpglPoint p0 = at_;
  const double reach = std::hypot(c1.x - p0.x, c1.y - p0.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                       std::hypot(end.x - c2.x, end.y - c2.y);
  const int pieces = std::isfinite(reach) ? std::clamp(static_cast<int>(reach / 25), 4, 200) : 4;
  for (int i = 1; i <= pieces; ++i) {
    const double t = static_cast<double>(i) / pieces, u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    pen_to({w0 * p0.x + w1 * c1.x + w2 * c2.x + w3 * end.x, w0 * p0.y + w1 * c1.y + w2 * c2.y + w3 * end.y});
  }
}

void HpglPlotter::tick(bool x_tick) {
  // Across the axis, tick_up_ per cent of P2 - P1 one way and tick_down_ the other.
  const HpglPoint at = at_;
  const double span = x_tick ? p2_.y - p1_.y : p2_.x - p1_.x;
  const double up = tick_up_ / 100 * span, down = tick_down_ / 100 * span;
  const bool was_down = down_;
  end_stroke();
  at_ = x_tick ? HpglPoint{at.x, at.y + up} : HpglPoint{at.x + up, at.y};
  line_to(x_tick ? HpglPoint{at.x, at.y - down} : HpglPoint{at.x - down, at.y});
  end_stroke();
  at_ = at;
  down_ = was_down;
}

}  // namespace penplot
