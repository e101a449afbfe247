#include "penplot/picture/stroke_segment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "penplot/picture/stroke_raster.h"

namespace penplot {
namespace {

// A pixel's corner lies this far from its centre: the farthest that ink
// beyond the pen's radius can still reach into it.
constexpr double PIXEL_REACH = 0.7072;

// The share of a pixel, a unit square about its centre, on the inner side
// of a straight edge at distance t from the centre (positive when the
// centre is inside). Seen along the edge's normal the square is a
// trapezoid, so the share grows as a square at the corners and straight
// between them: the exact area, whatever the edge's slope.
class EdgeCover {
 public:
  EdgeCover(double nx, double ny) {
    const double a = std::max(std::fabs(nx), std::fabs(ny)), b = std::min(std::fabs(nx), std::fabs(ny));
    half_ = (a + b) / 2;
    straight_ = (a - b) / 2;
    corner_ = b > 1e-12 ? 1 / (2 * a * b) : 0;
    slope_ = 1 / a;
  }

  double at(double t) const {
    if (t <= -half_) return 0;
    if (t >= half_) return 1;
    if (t < -straight_) {
      const double e = t + half_;
      return e * e * corner_;
    }
    if (t > straight_) {
      const double e = half_ - t;
      return 1 - e * e * corner_;
    }
    return 0.5 + t * slope_;
  }

 private:
  double half_, straight_, corner_, slope_;
};

// Steps a pixel of the band's table: a share read up to a 64th of a pixel
// off its place is off by a 64th at most, four ink levels.
constexpr int BAND_STEPS = BandTables::BAND_STEPS;
// Slopes of the tables, from along an axis to the diagonal: a stroke takes
// the table of the slope nearest its own, a few hundredths of a degree off.
constexpr int SLOPES = 1024;

uint8_t level_of(double share) { return static_cast<uint8_t>(std::clamp(share, 0.0, 1.0) * 255 + 0.5); }

// The pixel's ink, p + (255 - p) * a / 255, rounded as the rasteriser's
// blender rounds it.
inline void blend(uint8_t* pixel, int a) {
  const int p = *pixel, q = (255 - p) * a + 0x80;
  *pixel = static_cast<uint8_t>(p + (((q >> 8) + q) >> 8));
}

// Narrows [*lo, *hi] to the v where low <= k v + c <= high; empty (lo above
// hi) when none is.
void narrow(double k, double c, double low, double high, double* lo, double* hi) {
  if (std::fabs(k) < 1e-12) {
    if (c < low || c > high) {
      *lo = 1e300;
      *hi = -1e300;
    }
    return;
  }
  double a = (low - c) / k, b = (high - c) / k;
  if (a > b) std::swap(a, b);
  *lo = std::max(*lo, a);
  *hi = std::min(*hi, b);
}

// How much of [c - 0.5, c + 0.5] lies within [lo, hi].
double overlap(double c, double lo, double hi) {
  return std::max(0.0, std::min(c + 0.5, hi) - std::max(c - 0.5, lo));
}

}  // namespace

// Walked along the stroke's longer axis ("along", a line of pixels at a
// time), each line holding the few pixels across it that the ink reaches.
double BandTables::reach() const { return radius_ + PIXEL_REACH; }

const std::vector<uint8_t>& BandTables::of(double ua, double uc) {
  const double a = std::max(std::fabs(ua), std::fabs(uc)), b = std::min(std::fabs(ua), std::fabs(uc));
  const int slope = static_cast<int>(b / a * (SLOPES - 1) + 0.5);
  if (tables_.empty()) tables_.resize(SLOPES);
  std::vector<uint8_t>& band = tables_[static_cast<std::size_t>(slope)];
  if (!band.empty()) return band;
  const double q = static_cast<double>(slope) / (SLOPES - 1), na = 1 / std::sqrt(1 + q * q);
  const EdgeCover sides(na, q * na);
  const double r = radius_, reach = r + PIXEL_REACH;
  const int last = static_cast<int>(std::ceil(reach * BAND_STEPS)) * 2;
  band.resize(static_cast<std::size_t>(last) + 1);
  for (int i = 0; i <= last; ++i) {
    // The share falls away from the middle: each step takes it at its far
    // end, so that the ink never reaches a pixel the pen does not.
    const double d = std::fabs(static_cast<double>(i) / BAND_STEPS - reach) + 0.5 / BAND_STEPS;
    band[static_cast<std::size_t>(i)] = level_of(sides.at(r - d) + sides.at(r + d) - 1);
  }
  return band;
}

void ink_segment(uint8_t* cover, int width, int height, BandTables* tables, RasterPoint a, RasterPoint b) {
  const bool steep = std::fabs(b.y - a.y) >= std::fabs(b.x - a.x);
  // Coordinates along and across, and the strides of each in the layer.
  const double a0 = steep ? a.y : a.x, c0 = steep ? a.x : a.y;
  const double a1 = steep ? b.y : b.x, c1 = steep ? b.x : b.y;
  const int lines = steep ? height : width, across = steep ? width : height;
  const long along_stride = steep ? width : 1, across_stride = steep ? 1 : width;
  const double da = a1 - a0, dc = c1 - c0, length = std::hypot(da, dc);
  if (length <= 0) return;
  const double ua = da / length, uc = dc / length;  // the stroke's direction
  const double r = tables->radius(), reach = r + PIXEL_REACH;
  // The band's half width across, seen along a line.
  const double half_across = reach / std::fabs(ua);
  const double end_most = std::min(1.0, M_PI * r * r);
  // The band's share at each distance from its middle line, in steps of
  // 1/BAND_STEPS of a pixel, as ink levels: looked up rather than computed
  // for every pixel, the most of a long stroke's.
  const std::vector<uint8_t>& band = tables->of(ua, uc);
  const int band_last = static_cast<int>(band.size()) - 1;

  const int first = std::max(0, static_cast<int>(std::ceil(std::min(a0, a1) - reach - 0.5)));
  const int last = std::min(lines - 1, static_cast<int>(std::floor(std::max(a0, a1) + reach - 0.5)));
  const double lo_a = std::min(a0, a1), hi_a = std::max(a0, a1);
  // The lines at least the pen's reach from both ends, the most of them,
  // are band from one side to the other: their pixels come straight from
  // the table, the distance from the middle line counted in 1/65536ths of
  // a table step.
  const int middle_first = std::max(first, static_cast<int>(std::ceil(lo_a + reach - 0.5)));
  const int middle_last = std::min(last, static_cast<int>(std::floor(hi_a - reach - 0.5)));
  const double slope = dc / da;
  const long step = static_cast<long>(std::floor(ua * BAND_STEPS * 65536 + 0.5));
  // Along the middle lines all is linear in the line and the pixel: the
  // band's edges and the table's index, counted in 1/65536ths.
  constexpr double ONE = 65536;
  const long edge_step = static_cast<long>(std::floor(slope * ONE + 0.5));
  const long line_index_step = static_cast<long>(std::floor(-uc * BAND_STEPS * ONE + 0.5));
  const long lo_origin = static_cast<long>(std::floor((c0 + (middle_first + 0.5 - a0) * slope - half_across - 0.5) * ONE));
  const long hi_origin = static_cast<long>(std::floor((c0 + (middle_first + 0.5 - a0) * slope + half_across - 0.5) * ONE));
  const long index_origin = static_cast<long>(
      std::floor(((0.5 - c0) * ua - (middle_first + 0.5 - a0) * uc + reach) * BAND_STEPS * ONE + 32768.5));
  for (int line = middle_first; line <= middle_last; ++line) {
    const long n = line - middle_first;
    const long lo_edge = lo_origin + n * edge_step, hi_edge = hi_origin + n * edge_step;
    const int k0 = std::max(0L, (lo_edge + 65535) >> 16), k1 = std::min(static_cast<long>(across - 1), hi_edge >> 16);
    long index = index_origin + n * line_index_step + k0 * step;
    uint8_t* pixel = cover + line * along_stride + k0 * across_stride;
    for (int k = k0; k <= k1; ++k, index += step, pixel += across_stride) {
      const unsigned long i = static_cast<unsigned long>(index >> 16);
      if (i <= static_cast<unsigned long>(band_last)) blend(pixel, band[i]);
    }
  }
  for (int line = first; line <= last; ++line) {
    if (line == middle_first && middle_first <= middle_last) line = middle_last + 1;
    if (line > last) break;
    const double mc = line + 0.5, u = mc - a0;
    // Where the line crosses the band, and the ends' discs it meets: near
    // an end the band's corners reach past it, so the line's pixels within
    // the pen's reach of the stroke's middle line (|s| <= reach) and beside
    // the stroke (0 <= t <= length).
    double lo, hi;
    {
      lo = -1e300;
      hi = 1e300;
      narrow(ua, -u * uc, -reach, reach, &lo, &hi);
      narrow(uc, u * ua, 0, length, &lo, &hi);
      lo += c0;
      hi += c0;
    }
    for (int end = 0; end < 2; ++end) {
      const double ea = end ? a1 : a0, ec = end ? c1 : c0, off = mc - ea;
      if (std::fabs(off) > reach) continue;
      const double half = std::sqrt(reach * reach - off * off);
      lo = std::min(lo, ec - half);
      hi = std::max(hi, ec + half);
    }
    if (lo > hi) continue;
    const int k0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5)));
    const int k1 = std::min(across - 1, static_cast<int>(std::floor(hi - 0.5)));
    if (k0 > k1) continue;
    // The pixels whose centres lie beside the stroke itself, between its
    // ends: t = u ua + v uc runs from 0 to length there.
    const double v0 = k0 + 0.5 - c0, t0 = u * ua + v0 * uc;
    int b0 = k0, b1 = k1;
    if (std::fabs(uc) > 1e-12) {
      double from = -t0 / uc, to = (length - t0) / uc;
      if (from > to) std::swap(from, to);
      // Held within the row before the cast: a nearly level stroke's reach
      // along it can pass what an int holds.
      const double span = static_cast<double>(k1 - k0) + 1;
      b0 = std::max(k0, k0 + static_cast<int>(std::ceil(std::clamp(from, -1.0, span) - 1e-9)));
      b1 = std::min(k1, k0 + static_cast<int>(std::floor(std::clamp(to, -1.0, span) + 1e-9)));
    } else if (t0 < 0 || t0 > length) {
      b0 = k1 + 1;
      b1 = k1;
    }
    for (int k = k0; k <= k1; ++k) {
      if (k == b0) {
        // The band, the most of the pixels: its share looked up by the
        // distance from the middle line, counted in table steps.
        const double s0 = (k + 0.5 - c0) * ua - u * uc;
        double index = (s0 + reach) * BAND_STEPS + 0.5;
        const double index_step = ua * BAND_STEPS;
        uint8_t* pixel = cover + line * along_stride + k * across_stride;
        for (; k <= b1; ++k, index += index_step, pixel += across_stride) {
          if (index < 0 || index >= band_last + 1) continue;
          blend(pixel, band[static_cast<int>(index)]);
        }
        if (k > k1) break;
      }
      // Beyond an end its disc: the pixel's share inside the disc's edge
      // where it faces the pixel, and never more than the pixel shares with
      // the disc's square.
      const double v = k + 0.5 - c0, t = u * ua + v * uc;
      const bool near_end = t < 0;
      const double ea = near_end ? 0 : da, ec = near_end ? 0 : dc;
      const double ex = v - ec, ey = u - ea, d = std::sqrt(ex * ex + ey * ey);
      if (d >= reach) continue;
      const EdgeCover rim = d > 1e-9 ? EdgeCover(ex / d, ey / d) : EdgeCover(1, 0);
      blend(cover + line * along_stride + k * across_stride,
            level_of(std::min({rim.at(r - d), end_most, overlap(v, ec - r, ec + r) * overlap(u, ea - r, ea + r)})));
    }
  }
}

}  // namespace penplot
