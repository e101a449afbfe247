#include "penplot/picture/stroke_raster.h"

// gcc sees the rasteriser's templates read a vertex that its path reader
// has always set before it returns one; the warning is for code not ours.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Only the rasteriser's own headers: its colour and pixel-format headers
// fill tables of sRGB curves when the program starts, which a grey ink has
// no use for.
#include <agg_basics.h>
#include <agg_conv_stroke.h>
#include <agg_ellipse.h>
#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_p.h>

#include <algorithm>
#include <cmath>

#include "penplot/picture/stroke_segment.h"

namespace penplot {
namespace {

// A polyline is stroked in pieces of a bounded length: the rasteriser
// keeps every cell of a path until it is drawn, so a path of thousands of
// long strokes would hold millions of them. The round ends where two pieces
// meet cover what the round join would have; only the anti-aliasing of the
// pixels at the seam changes, a little.
constexpr double PIECE_PIXELS = 256;  // longest piece, in pixels of the image
constexpr int PIECE_SEGMENTS = 64;    // most segments in one piece
// A stroke this long is inked alone by ink_segment, which visits only the
// pixels it reaches, where the rasteriser sorts cells on every row it
// crosses; shorter ones, the curves and the lettering, join their pieces,
// whose length then needs no cutting.
constexpr double LONG_STROKE_PIXELS = 16;
// Points nearer than this make no stroke the rasteriser draws: the pen set
// down there draws a dot.
constexpr double DOT_PIXELS = 1e-6;
constexpr unsigned DOT_SIDES = 32;

uint8_t darkness(PenColour colour) {
  // The grey a colour prints as, by the eye's weights.
  const int light = (299 * colour.red + 587 * colour.green + 114 * colour.blue + 500) / 1000;
  return static_cast<uint8_t>(255 - light);
}

}  // namespace

struct StrokeRaster::Pen {
  explicit Pen(double width) : stroke(path) {
    stroke.width(width);
    stroke.line_cap(agg::round_cap);
    stroke.line_join(agg::round_join);
  }

  agg::path_storage path;
  agg::conv_stroke<agg::path_storage> stroke;
  agg::rasterizer_scanline_aa<> rasteriser;
  agg::scanline_p8 scanline;
};

StrokeRaster::StrokeRaster(int width, int height, double pen_width)
    : width_(width), height_(height), pen_width_(pen_width), pen_(new Pen(pen_width)), bands_(pen_width / 2) {}

StrokeRaster::~StrokeRaster() = default;

std::vector<uint8_t>& StrokeRaster::cover_of(PenColour colour) {
  for (Layer& layer : layers_)
    if (layer.colour == colour) return layer.cover;
  layers_.push_back({colour, std::vector<uint8_t>(static_cast<std::size_t>(width_) * height_, 0)});
  return layers_.back().cover;
}

void StrokeRaster::stroke(const RasterPoint* points, std::size_t count, PenColour colour) {
  if (count == 0) return;
  std::vector<uint8_t>& cover = cover_of(colour);
  agg::path_storage& path = pen_->path;
  path.remove_all();
  path.move_to(points[0].x, points[0].y);
  RasterPoint last = points[0];
  int segments = 0;
  double length = 0;
  bool moved = false;  // the pen has left its first point
  // The piece so far drawn, the next begun where it ended.
  auto next_piece = [&] {
    if (segments > 0) draw(cover);
    path.remove_all();
    path.move_to(last.x, last.y);
    segments = 0;
    length = 0;
  };
  for (std::size_t i = 1; i < count; ++i) {
    const RasterPoint to = points[i];
    const double step = std::hypot(to.x - last.x, to.y - last.y);
    if (step < DOT_PIXELS) continue;
    moved = true;
    if (step >= LONG_STROKE_PIXELS) {
      // A long stroke alone, its ends round where it meets the strokes
      // before and after.
      next_piece();
      ink_segment(cover.data(), width_, height_, &bands_, last, to);
      last = to;
      next_piece();
      continue;
    }
    if (segments == PIECE_SEGMENTS || length + step > PIECE_PIXELS) next_piece();
    path.line_to(to.x, to.y);
    ++segments;
    length += step;
    last = to;
  }
  if (moved) {
    if (segments > 0) draw(cover);
    return;
  }
  // A polyline that never leaves its point is the pen set down: a dot.
  path.remove_all();
  // Enough sides that the dot holds the disc's ink to a few hundredths.
  agg::ellipse dot(points[0].x, points[0].y, pen_width_ / 2, pen_width_ / 2, DOT_SIDES);
  agg::rasterizer_scanline_aa<>& rasteriser = pen_->rasteriser;
  rasteriser.reset();
  rasteriser.add_path(dot);
  render(cover);
}

void StrokeRaster::draw(std::vector<uint8_t>& cover) {
  pen_->rasteriser.reset();
  pen_->rasteriser.add_path(pen_->stroke);
  render(cover);
}

// What the rasteriser holds, inked over what the layer has: where two
// pieces cover a pixel, the second lets through what it does not cover of
// the paper the first left.
void StrokeRaster::render(std::vector<uint8_t>& cover) {
  agg::rasterizer_scanline_aa<>& rasteriser = pen_->rasteriser;
  agg::scanline_p8& line = pen_->scanline;
  if (!rasteriser.rewind_scanlines()) return;
  line.reset(rasteriser.min_x(), rasteriser.max_x());
  while (rasteriser.sweep_scanline(line)) {
    const int y = line.y();
    if (y < 0 || y >= height_) continue;
    uint8_t* row = cover.data() + static_cast<std::size_t>(y) * width_;
    auto span = line.begin();
    for (unsigned n = line.num_spans(); n > 0; --n, ++span) {
      // A span of negative length is a run of one coverage.
      const int length = span->len < 0 ? -span->len : span->len;
      const int x0 = std::max(0, static_cast<int>(span->x)), x1 = std::min(width_, span->x + length);
      for (int x = x0; x < x1; ++x) {
        const int a = span->len < 0 ? span->covers[0] : span->covers[x - span->x];
        // p + (255 - p) * a / 255, rounded as the rasteriser's own grey
        // blender rounds it.
        const int p = row[x], t = (255 - p) * a + 0x80;
        row[x] = static_cast<uint8_t>(p + (((t >> 8) + t) >> 8));
      }
    }
  }
}

const std::vector<uint32_t>& StrokeRaster::colour_pixels() {
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  colour_.assign(n, 0xFFFFFF);
  for (const Layer& layer : layers_) {
    const int ink[3] = {layer.colour.red, layer.colour.green, layer.colour.blue};
    for (std::size_t i = 0; i < n; ++i) {
      const int a = layer.cover[i];
      if (a == 0) continue;
      uint32_t word = 0;
      for (int c = 0; c < 3; ++c) {
        const int shift = 16 - 8 * c, p = static_cast<int>((colour_[i] >> shift) & 0xFF);
        // p + (ink - p) * a / 255, rounded to the nearest level.
        const int v = p + ((ink[c] - p) * a + (ink[c] >= p ? 127 : -127)) / 255;
        word |= static_cast<uint32_t>(v) << shift;
      }
      colour_[i] = word;
    }
  }
  return colour_;
}

const std::vector<uint8_t>& StrokeRaster::ink() {
  const PenColour black;
  if (layers_.size() == 1 && layers_[0].colour == black) return layers_[0].cover;
  // Each pen's ink lets through what it does not cover of the light the
  // others let through.
  std::vector<double> light(static_cast<std::size_t>(width_) * height_, 1.0);
  for (const Layer& layer : layers_) {
    const double dark = darkness(layer.colour) / 255.0;
    for (std::size_t i = 0; i < light.size(); ++i) light[i] *= 1 - layer.cover[i] / 255.0 * dark;
  }
  ink_.resize(light.size());
  for (std::size_t i = 0; i < light.size(); ++i) ink_[i] = static_cast<uint8_t>(std::lround(255 * (1 - light[i])));
  return ink_;
}

}  // namespace penplot
