// One straight stroke of the pen inked onto a layer of coverage: the pen's
// band along it and its round ends, each pixel's share computed from the
// geometry itself. A long stroke crosses hundreds of rows with a few pixels
// on each; a general rasteriser sorts cells for every one of those rows,
// this visits the few pixels and nothing else.
#pragma once
#include <cstdint>
#include <vector>

namespace penplot {

struct RasterPoint;

// The pen's band's share of a pixel by the pixel's distance from the
// band's middle line, one table for each of some thousand slopes, each made
// when a stroke first needs it and kept for the strokes after.
class BandTables {
 public:
  explicit BandTables(double radius) : radius_(radius) {}

  double radius() const { return radius_; }
  // The table of a stroke going (ua, uc), a unit vector: its entry i is the
  // share, as an ink level, at distance i / BAND_STEPS - reach().
  const std::vector<uint8_t>& of(double ua, double uc);
  double reach() const;

  static constexpr int BAND_STEPS = 64;

 private:
  double radius_;
  std::vector<std::vector<uint8_t>> tables_;
};

// Inks the stroke from a to b, the pen radius pixels across from the line,
// over what cover holds (width x height bytes, a row after another): where
// a pixel had ink, the stroke lets through what it does not cover of the
// paper left.
void ink_segment(uint8_t* cover, int width, int height, BandTables* tables, RasterPoint a, RasterPoint b);

}  // namespace penplot
