#include "platform/page/page_sixel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Spreads the 8 bits of a byte to the 8 bytes of a word, the leftmost pixel
// (most significant bit) to the lowest byte: with one row per bit position,
// eight sixels of a band come out of one OR per row.
constexpr std::array<uint64_t, 256> make_spread() {
  std::array<uint64_t, 256> t{};
  for (int v = 0; v < 256; ++v)
    for (int k = 0; k < 8; ++k)
      if (v & (0x80 >> k)) t[v] |= uint64_t(1) << (8 * k);
  return t;
}
constexpr std::array<uint64_t, 256> SPREAD = make_spread();
static_assert(std::endian::native == std::endian::little, "sixel words are stored byte by byte");

void append_number(std::string& out, int n) {
  char buf[12];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out.push_back(buf[--len]);
}

void append_run(std::string& out, char c, int n) {
  if (n >= 4) {
    out.push_back('!');
    append_number(out, n);
    out.push_back(c);
  } else {
    out.append(static_cast<size_t>(n), c);
  }
}

// One colour's sixels of a band, run-length coded; empty sixels at the end
// of the row are left out. False when the row would paint nothing.
bool append_colour_row(std::string& out, int colour, const uint8_t* sixels, int width) {
  int last = width;
  while (last > 0 && sixels[last - 1] == 0) --last;
  if (last == 0) return false;
  out.push_back('#');
  append_number(out, colour);
  int x = 0;
  while (x < last) {
    uint8_t v = sixels[x];
    int run = 1;
    while (x + run < last && sixels[x + run] == v) ++run;
    append_run(out, static_cast<char>('?' + v), run);
    x += run;
  }
  return true;
}

}  // namespace

void encode_sixel(const Bitmap& picture, std::string& out) {
  const int w = picture.width;
  const int h = picture.height;
  // P2 = 1: pixels a colour row leaves out keep what they had, and both
  // colours are painted explicitly below.
  out += "\x1bP0;1;0q\"1;1;";
  append_number(out, w);
  out.push_back(';');
  append_number(out, h);
  out += "#0;2;0;0;0#1;2;100;100;100";

  const int stride = picture.stride;
  std::vector<uint8_t> lit(size_t(stride) * 8);
  std::vector<uint8_t> dark(size_t(stride) * 8);
  for (int top = 0; top < h; top += 6) {
    int rows = std::min(6, h - top);
    uint8_t band_mask = static_cast<uint8_t>((1 << rows) - 1);
    for (int bx = 0; bx < stride; ++bx) {
      uint64_t word = 0;
      for (int r = 0; r < rows; ++r) word |= SPREAD[picture.row(top + r)[bx]] << r;
      uint64_t inverse = ~word & (uint64_t(band_mask) * 0x0101010101010101ULL);
      std::memcpy(&lit[size_t(bx) * 8], &word, 8);  // little-endian: byte k is pixel k
      std::memcpy(&dark[size_t(bx) * 8], &inverse, 8);
    }
    // Pixels past the right edge in the last byte column paint nothing.
    for (int x = w; x < stride * 8; ++x) lit[x] = dark[x] = 0;

    if (top > 0) out.push_back('-');
    // Black first, then back to the band's start ($) for white; a colour
    // with nothing to paint in the band is left out.
    bool painted = append_colour_row(out, 0, dark.data(), w);
    size_t mark = out.size();
    if (painted) out.push_back('$');
    if (!append_colour_row(out, 1, lit.data(), w)) out.resize(mark);
  }
  out += "\x1b\\";
}

}  // namespace platform
