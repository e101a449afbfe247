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
  const std::vector<HpglPoint> box = {a, {corner.x, a.y}, corner, {a.x, corner.y}};
  if (fill) {
    polygons_.assign(1, {});
    for (const HpglPoint& p : box) polygons_[0].push_back({p, true});
    fill_buffer(false);
  } else {
    const bool was_down = down_;
    end_stroke();
    for (std::size_t i = 1; i <= box.size(); ++i) line_to(box[i % box.size()]);
    end_stroke();
    down_ = was_down;
  }
  at_ = a;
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
