// The pen's strokes rasterised as a plotter inks them: every point within
// the pen's radius of a polyline is ink, so that ends and joins are round,
// and each pixel holds the share of it the ink covers, its exact area
// (the anti-grain rasteriser, linked into the program).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "penplot/picture/stroke_segment.h"

namespace penplot {

// A pen's colour; black unless the plot names another pen.
struct PenColour {
  uint8_t red = 0, green = 0, blue = 0;

  bool operator==(const PenColour& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
};

// A point in pixels of the image: origin at the top left, y downward.
struct RasterPoint {
  double x;
  double y;
};

class StrokeRaster {
 public:
  // pen_width: the inked line's width in pixels.
  StrokeRaster(int width, int height, double pen_width);
  ~StrokeRaster();
  StrokeRaster(const StrokeRaster&) = delete;
  StrokeRaster& operator=(const StrokeRaster&) = delete;

  // A polyline of count points in colour; one point is a dot of the pen.
  // Each colour is a layer of its own, as each pen lays its own ink.
  void stroke(const RasterPoint* points, std::size_t count, PenColour colour);

  int width() const { return width_; }
  int height() const { return height_; }
  // How dark the paper is under all the ink: 0 paper to 255 black, a row of
  // width() bytes after another, as a grey picture shows the colours.
  const std::vector<uint8_t>& ink();
  // The pens' inks on white paper, a pixel a word 0x00RRGGBB, a row after
  // another: each pen's layer laid over those of the pens used before it.
  const std::vector<uint32_t>& colour_pixels();

 private:
  struct Layer {
    PenColour colour;
    std::vector<uint8_t> cover;  // 0 untouched to 255 wholly inked
  };

  struct Pen;  // the rasteriser's state, kept from one polyline to the next

  std::vector<uint8_t>& cover_of(PenColour colour);
  void draw(std::vector<uint8_t>& cover);
  void render(std::vector<uint8_t>& cover);

  int width_, height_;
  double pen_width_;
  std::unique_ptr<Pen> pen_;
  BandTables bands_;  // for the long strokes, which ink_segment draws
  std::vector<Layer> layers_;
  std::vector<uint8_t> ink_;
  std::vector<uint32_t> colour_;
};

}  // namespace penplot
