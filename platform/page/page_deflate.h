// The RGB bytes of a grey picture as a zlib stream, for kitty's pictures:
// packed from the picture's runs by the encoder of penplot's PNGs
// (platform/pc/run_deflate.h), without the RGB bytes ever being made (a
// page at twice the size is 3.7 MB of them).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/page/page_grey.h"

namespace platform {

// Level v of the picture is grey v / top of FF: black 00 00 00, white
// FF FF FF, row after row.
std::vector<uint8_t> deflate_picture_rgb(const GreyPicture& picture);

}  // namespace platform
