// The RGB bytes of a grey picture as a zlib stream, for kitty's pictures:
// packed by the suite's one compressor (platform/pc/zlib_pack.h), the same
// that packs penplot's PNGs.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/page/page_grey.h"

namespace platform {

// Level v of the picture is grey v / top of FF: black 00 00 00, white
// FF FF FF, row after row. Throws std::bad_alloc as a vector would when
// there is no memory to pack in.
std::vector<uint8_t> deflate_picture_rgb(const GreyPicture& picture);

}  // namespace platform
