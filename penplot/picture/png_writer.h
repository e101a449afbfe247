// A drawing's ink as a grey PNG. Pen plots are black lines on white paper,
// so one grey channel holds all of a black picture, and most of it is runs of
// paper: the rows, unfiltered, are packed from their runs by the encoder
// View's pictures are packed with (platform/pc/run_deflate.h), a few
// operations a run where a general compressor looks at every byte.
#pragma once
#include <cstdint>
#include <string>

namespace penplot {

// ink: height rows of stride bytes, one byte a pixel, 0 paper to 255 ink
// (the raster's coverage). Appends the PNG to *png.
void write_ink_png(const uint8_t* ink, int width, int height, int stride, std::string* png);

// A picture in colour, for a drawing of pens in other colours than black:
// pixels are height rows of stride bytes, a pixel a native 32-bit word
// (0x00RRGGBB). Appends an 8-bit RGB PNG to *png.
void write_colour_png(const uint8_t* pixels, int width, int height, int stride, std::string* png);

}  // namespace penplot
