// A drawing's ink as a grey PNG. Pen plots are black lines on white paper,
// so one grey channel holds all of a picture, its rows unfiltered, packed by
// the suite's one compressor (platform/pc/zlib_pack.h) at its fastest level.
#pragma once
#include <cstdint>
#include <string>

namespace penplot {

// ink: height rows of stride bytes, one byte a pixel, 0 paper to 255 ink
// (cairo's A8 image). Appends the PNG to *png; false, with nothing
// appended, when there is no memory to pack it in.
bool write_ink_png(const uint8_t* ink, int width, int height, int stride, std::string* png);

}  // namespace penplot
