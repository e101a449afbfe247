/*
 * Works out arcs, window clipping and polygon fills as plain points and line pieces. The functions
 * keep no state and do not call one another; the caller passes in what they need and draws what
 * they return. A sweep, chord or angle that is not finite, or a fill spacing not above 0, gives an
 * empty result.
 */
#include "penplot/device_streams/hpgl_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace penplot {

namespace {

constexpr double DEGREE = std::numbers::pi / 180;

HpglPoint turned(HpglPoint p, double cos_a, double sin_a) {
  return {p.x * cos_a - p.y * sin_a, p.x * sin_a + p.y * cos_a};
}

}  // namespace

std::vector<HpglPoint> arc_points(HpglPoint centre, HpglPoint from, double sweep, double chord) {
  std::vector<HpglPoint> out;
  if (!std::isfinite(sweep) || !std::isfinite(chord)) return out;
  sweep = std::clamp(sweep, -360.0, 360.0);
  chord = std::clamp(std::fabs(chord), HPGL_CHORD_MIN, HPGL_CHORD_MAX);
  // A sweep of 90 at a chord of 5 makes 18 steps; the 1e-9 keeps a quotient rounded just above 18
  // from making 19.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / chord - 1e-9)));
  const double dx = from.x - centre.x, dy = from.y - centre.y;
  for (int i = 1; i <= steps; ++i) {
    const double a = sweep * i / steps * DEGREE;
    out.push_back({centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a)});
  }
  return out;
}

bool clip_line(const HpglWindow& w, HpglPoint* a, HpglPoint* b) {
  if (!w.on) return true;
  // Liang-Barsky: the part of the line's parameter range inside all four edges.
  const double dx = b->x - a->x, dy = b->y - a->y;
  // t0 and t1 bound the visible share of the line. From x = -10 to 10 with the left edge at 0, p
  // is -20 and q is -10, so t0 rises to 0.5 and the line starts at x = 0.
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a->x - w.left, w.right - a->x, a->y - w.bottom, w.top - a->y};
  for (int i = 0; i < 4; ++i) {
    // The line runs parallel to this edge, so it is wholly outside or not cut by it, and dividing
    // by p must be avoided.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const HpglPoint start = *a;
  *a = {start.x + t0 * dx, start.y + t0 * dy};
  *b = {start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

std::vector<HpglSegment> fill_lines(const std::vector<std::vector<HpglPoint>>& polygons, double spacing, double angle,
                                    bool nonzero, std::size_t max_lines) {
  std::vector<HpglSegment> out;
  if (!(spacing > 0) || !std::isfinite(angle)) return out;
  // The polygons turned so that the lines run along x.
  const double c = std::cos(-angle * DEGREE), s = std::sin(-angle * DEGREE);
  struct Edge {
    HpglPoint a, b;
  };
  std::vector<Edge> edges;
  double low = 0, high = 0;
  bool any = false;
  for (const auto& poly : polygons) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const HpglPoint a = turned(poly[i], c, s), b = turned(poly[(i + 1) % poly.size()], c, s);
      if (!std::isfinite(a.x) || !std::isfinite(a.y)) continue;
      edges.push_back({a, b});
      low = any ? std::min(low, a.y) : a.y;
      high = any ? std::max(high, a.y) : a.y;
      any = true;
    }
  }
  if (!any) return out;
  // Lines on the multiples of the spacing, so that neighbouring fills match.
  std::vector<std::pair<double, int>> crossings;
  // With low at 3 and a spacing of 2, first is 2 and the lowest line lies at y = 4.
  const double first = std::ceil(low / spacing);
  for (std::size_t k = 0; k < max_lines && out.size() < max_lines; ++k) {
    const double y = (first + static_cast<double>(k)) * spacing;
    if (y > high) break;
    crossings.clear();
    for (const Edge& e : edges) {
      // An end exactly on the line counts as below it, so a corner the outline passes through
      // counts once and a level edge not at all.
      if ((e.a.y <= y) == (e.b.y <= y)) continue;
      const double x = e.a.x + (y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
      crossings.emplace_back(x, e.b.y > e.a.y ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size() && out.size() < max_lines; ++i) {
      winding += crossings[i].second;
      const bool inside = nonzero ? winding != 0 : (i % 2) == 0;
      if (!inside || crossings[i + 1].first <= crossings[i].first) continue;
      // The opposite sine turns the piece back to the polygon's own direction.
      out.push_back({turned({crossings[i].first, y}, c, -s), turned({crossings[i + 1].first, y}, c, -s)});
    }
  }
  return out;
}

}  // namespace penplot
