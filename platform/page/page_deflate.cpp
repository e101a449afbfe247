#include "platform/page/page_deflate.h"

#include <algorithm>
#include <array>
#include <new>

#include "platform/pc/zlib_pack.h"

namespace platform {

std::vector<uint8_t> deflate_picture_rgb(const GreyPicture& picture) {
  const int top = std::max(picture.top, 1);
  std::array<uint8_t, 256> grey{};
  for (int v = 0; v < 256; ++v) grey[v] = static_cast<uint8_t>((std::min(v, top) * 255 + top / 2) / top);

  const std::size_t width = picture.width > 0 ? static_cast<std::size_t>(picture.width) : 0;
  std::vector<uint8_t> rgb(width * 3 * static_cast<std::size_t>(std::max(picture.height, 0)));
  uint8_t* out = rgb.data();
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.row(y);
    for (std::size_t x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = grey[row[x]];
  }
  std::vector<uint8_t> packed;
  if (!zlib_pack(rgb.data(), rgb.size(), ZLIB_FASTEST, &packed)) throw std::bad_alloc();
  return packed;
}

}  // namespace platform
