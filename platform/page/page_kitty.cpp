#include "platform/page/page_kitty.h"

#include "platform/page/page_deflate.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

// data in base64 at out, which has room for it (4 characters for every 3
// bytes or part of 3).
void put_base64(char* out, const uint8_t* data, size_t n) {
  static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
    *out++ = ALPHABET[v >> 18];
    *out++ = ALPHABET[(v >> 12) & 63];
    *out++ = ALPHABET[(v >> 6) & 63];
    *out++ = ALPHABET[v & 63];
  }
  if (i < n) {
    uint32_t v = uint32_t(data[i]) << 16 | (i + 1 < n ? uint32_t(data[i + 1]) << 8 : 0);
    *out++ = ALPHABET[v >> 18];
    *out++ = ALPHABET[(v >> 12) & 63];
    *out++ = i + 1 < n ? ALPHABET[(v >> 6) & 63] : '=';
    *out++ = '=';
  }
}

}  // namespace

void encode_kitty(const GreyPicture& picture, std::string& out) {
  std::vector<uint8_t> packed = deflate_picture_rgb(picture);
  std::string payload((packed.size() + 2) / 3 * 4, '\0');
  put_base64(payload.data(), packed.data(), packed.size());
  out.reserve(out.size() + payload.size() + (payload.size() / KITTY_CHUNK_BYTES + 1) * 16 + 128);

  // a=T transmits and places; q=2 keeps the terminal quiet, C=1 leaves the
  // cursor where it is, so the last row is never reached and nothing scrolls.
  size_t pos = 0;
  bool first = true;
  do {
    size_t n = std::min(KITTY_CHUNK_BYTES, payload.size() - pos);
    bool more = pos + n < payload.size();
    out += "\x1b_G";
    if (first) {
      out += "a=T,f=24,o=z,q=2,C=1,i=" + std::to_string(KITTY_PAGE_IMAGE_ID) +
             ",s=" + std::to_string(picture.width) + ",v=" + std::to_string(picture.height) + ",";
    }
    out += more ? "m=1;" : "m=0;";
    out.append(payload, pos, n);
    out += "\x1b\\";
    pos += n;
    first = false;
  } while (pos < payload.size());
}

void encode_kitty_delete(std::string& out) {
  out += "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(KITTY_PAGE_IMAGE_ID) + "\x1b\\";
}

}  // namespace platform
