// The page in grey: each screen pixel is as bright as the share of it that
// the page's lit pixels cover. Wherever a line of the page falls between
// screen pixels, the greys across it add up to the same weight, and a
// picture smaller than the page dims what it cannot show whole instead of
// dropping it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pc/graphics_page.h"

namespace platform {

// A picture of grey levels from 0 (black) to top (white), one byte a pixel.
struct GreyPicture {
  int width = 0;
  int height = 0;
  int top = 1;
  std::vector<uint8_t> levels;  // row by row
  // Empty: each level is its grey. Otherwise a picture in colours: each
  // byte is the index of its colour here, 0 black (page_colour.h).
  std::vector<PageRgb> colours;

  GreyPicture() = default;
  GreyPicture(int w, int h, int top_level) : width(w), height(h), top(top_level), levels(size_t(w) * h) {}

  uint8_t at(int x, int y) const { return levels[size_t(y) * width + x]; }
  uint8_t& at(int x, int y) { return levels[size_t(y) * width + x]; }
  const uint8_t* row(int y) const { return levels.data() + size_t(y) * width; }
};

// page at width x height pixels in levels 0 to top (1 to 255), each pixel
// rounded to the nearest level. Where the picture is so much smaller than
// the page that a lone lit pixel could round to black, any light at all
// shows as level 1 at least.
GreyPicture grey_picture_of_page(const GraphicsPage& page, int width, int height, int top);

}  // namespace platform
