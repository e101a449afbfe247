#include "penplot/picture/png_writer.h"

#include <vector>

#include "platform/pc/zlib_pack.h"

namespace penplot {
namespace {

void put_u32(std::string* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string* out, const char* type, const std::string& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  const std::size_t start = out->size();
  out->append(type, 4);
  out->append(data);
  put_u32(out, platform::crc32_of(out->data() + start, out->size() - start));
}

}  // namespace

bool write_ink_png(const uint8_t* ink, int width, int height, int stride, std::string* png) {
  std::vector<uint8_t> raw(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) + 1));
  uint8_t* row = raw.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = ink + static_cast<std::ptrdiff_t>(y) * stride;
    *row++ = 0;
    for (int x = 0; x < width; ++x) *row++ = static_cast<uint8_t>(255 - src[x]);
  }
  std::string header;
  put_u32(&header, static_cast<uint32_t>(width));
  put_u32(&header, static_cast<uint32_t>(height));
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no filter, no interlace
  std::string data;
  if (!platform::zlib_pack(raw.data(), raw.size(), platform::ZLIB_FASTEST, &data)) return false;
  png->append("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", data);
  chunk(png, "IEND", std::string());
  return true;
}

}  // namespace penplot
