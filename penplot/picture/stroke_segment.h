// One straight stroke of the pen inked onto a layer of coverage: the pen's
// band along it and its round ends, each pixel's share computed from the
// geometry itself. A long stroke crosses hundreds of rows with a few pixels
// on each; a general rasteriser sorts cells for every one of those rows,
// this visits the few pixels and nothing else.
#pragma once
#include <cstdint>

namespace penplot {

struct RasterPoint;

// Inks the stroke from a to b, the pen radius pixels across from the line,
// over what cover holds (width x height bytes, a row after another): where
// a pixel had ink, the stroke lets through what it does not cover of the
// paper left.
void ink_segment(uint8_t* cover, int width, int height, double radius, RasterPoint a, RasterPoint b);

}  // namespace penplot
