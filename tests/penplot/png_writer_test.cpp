#include "penplot/picture/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace penplot {
namespace {

uint32_t u32(const std::string& s, std::size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// The PNG's chunks checked and its image data inflated: what any reader gets.
std::string image_data(const std::string& png, uint32_t* width, uint32_t* height) {
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string types, idat;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = u32(png, at);
    const std::string type = png.substr(at + 4, 4), body = png.substr(at + 8, length);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    EXPECT_EQ(u32(png, at + 8 + length), crc) << type;
    if (type == "IHDR") {
      *width = u32(body, 0);
      *height = u32(body, 4);
      EXPECT_EQ(body.substr(8), std::string("\x08\x00\x00\x00\x00", 5));
    }
    if (type == "IDAT") idat += body;
    types += type + " ";
    at += 12 + length;
  }
  EXPECT_EQ(types, "IHDR IDAT IEND ");
  std::string raw(1 << 20, '\0');
  uLongf size = static_cast<uLongf>(raw.size());
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(idat.data()),
                       static_cast<uLong>(idat.size())),
            Z_OK);
  raw.resize(size);
  return raw;
}

// Runs of every length about the bounds of a deflate repeat (3 and 258, and
// runs that leave one or two bytes over), across rows and within them.
TEST(PngWriter, EveryRunComesBackAsItsPixels) {
  struct Case {
    int width, height;
    std::vector<int> ink_at;  // pixels inked, the rest paper
  };
  const Case cases[] = {
      {1, 1, {}},          {5, 1, {2}},         {600, 3, {0, 599, 1000}}, {261, 2, {}},
      {259, 2, {0}},       {260, 1, {1, 2}},    {262, 4, {3, 4, 5, 6, 700}}, {517, 2, {258, 259}},
  };
  for (const Case& c : cases) {
    const int stride = c.width + 3;  // cairo's rows may be longer than the image
    std::vector<uint8_t> ink(static_cast<std::size_t>(stride) * c.height, 0x5A);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) ink[y * stride + x] = 0;
    for (int p : c.ink_at) ink[(p / c.width) * stride + p % c.width] = static_cast<uint8_t>(200 + p % 50);
    std::string png;
    write_ink_png(ink.data(), c.width, c.height, stride, &png);
    uint32_t width = 0, height = 0;
    const std::string raw = image_data(png, &width, &height);
    EXPECT_EQ(width, static_cast<uint32_t>(c.width));
    EXPECT_EQ(height, static_cast<uint32_t>(c.height));
    std::string want;
    for (int y = 0; y < c.height; ++y) {
      want += '\0';  // no filter
      for (int x = 0; x < c.width; ++x) want += static_cast<char>(255 - ink[y * stride + x]);
    }
    EXPECT_EQ(raw, want) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace penplot
