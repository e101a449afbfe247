// The RGB bytes of a grey picture as a zlib stream, written straight from
// the picture's runs: a row like the one above it is one string of copies
// from a row back, a run of one grey a literal byte and copies from one byte
// back. That is all a general compressor would find in a scaled page, at a
// cost per run instead of per byte (a page at twice the size is 3.7 MB of
// RGB).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/page/page_grey.h"

namespace platform {

// Level v of the picture is grey v / top of FF: black 00 00 00, white
// FF FF FF, row after row.
std::vector<uint8_t> deflate_picture_rgb(const GreyPicture& picture);

}  // namespace platform
