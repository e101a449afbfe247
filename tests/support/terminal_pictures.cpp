/*
 * Reads terminal graphics streams back into pixels and reports departures from the expected form
 * as test failures. For kitty, the stream is split into commands, their payloads are joined, and
 * the whole is base64-decoded and then inflated. For sixel, one pass over the bytes keeps a
 * current colour, column and band and paints into a grid that the raster attributes must size
 * first.
 */
#include "tests/support/terminal_pictures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "platform/page/page_kitty.h"

namespace corvid_test {

std::vector<KittyCommand> kitty_commands(const std::string& s) {
  std::vector<KittyCommand> out;
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 3, "\x1b_G") != 0) {
      ADD_FAILURE() << "stray byte at " << i;
      return out;
    }
    size_t end = s.find("\x1b\\", i);
    if (end == std::string::npos) {
      ADD_FAILURE() << "unterminated command at " << i;
      return out;
    }
    std::string body = s.substr(i + 3, end - i - 3);
    size_t semi = body.find(';');
    // Without a semicolon semi is npos, so the whole body is keys and the payload stays empty.
    std::string keys = body.substr(0, semi);
    KittyCommand c;
    if (semi != std::string::npos) c.payload = body.substr(semi + 1);
    size_t pos = 0;
    while (pos < keys.size()) {
      size_t comma = keys.find(',', pos);
      if (comma == std::string::npos) comma = keys.size();
      std::string kv = keys.substr(pos, comma - pos);
      size_t eq = kv.find('=');
      c.keys[kv.substr(0, eq)] = eq == std::string::npos ? "" : kv.substr(eq + 1);
      pos = comma + 1;
    }
    out.push_back(c);
    i = end + 2;
  }
  return out;
}

namespace {

// Four characters make 24 bits, and each '=' takes one byte off the end: "TWFu" is 19, 22, 5, 46
// and gives 4D 61 6E, while "TQ==" gives only 4D.
std::vector<uint8_t> base64_decode(const std::string& s) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  EXPECT_EQ(s.size() % 4, 0u);
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 4 <= s.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      if (s[i + k] == '=') {
        v[k] = 0;
        ++pad;
      } else {
        v[k] = value(s[i + k]);
        EXPECT_GE(v[k], 0) << "base64 character " << s[i + k];
      }
    }
    uint32_t w = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
    out.push_back(static_cast<uint8_t>(w >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(w >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(w));
  }
  return out;
}

}  // namespace

std::vector<uint8_t> decode_kitty(const std::string& s, int& width, int& height) {
  std::vector<KittyCommand> cmds = kitty_commands(s);
  EXPECT_FALSE(cmds.empty());
  if (cmds.empty()) return {};
  const auto& first = cmds[0].keys;
  EXPECT_EQ(first.at("a"), "T");
  EXPECT_EQ(first.at("f"), "24");
  EXPECT_EQ(first.at("o"), "z");
  EXPECT_EQ(first.at("q"), "2") << "replies would arrive as keys";
  EXPECT_EQ(first.at("C"), "1") << "the cursor must not move";
  EXPECT_EQ(first.at("i"), std::to_string(platform::KITTY_PAGE_IMAGE_ID));
  width = std::stoi(first.at("s"));
  height = std::stoi(first.at("v"));
  std::string payload;
  for (size_t k = 0; k < cmds.size(); ++k) {
    if (k > 0) {
      EXPECT_EQ(cmds[k].keys.size(), 1u) << "later chunks carry only m";
    }
    // m=1 announces that another chunk follows, so only the last command may carry 0.
    EXPECT_EQ(cmds[k].keys.at("m"), k + 1 < cmds.size() ? "1" : "0") << "chunk " << k;
    EXPECT_LE(cmds[k].payload.size(), platform::KITTY_CHUNK_BYTES);
    if (k + 1 < cmds.size()) {
      EXPECT_EQ(cmds[k].payload.size(), platform::KITTY_CHUNK_BYTES);
    }
    payload += cmds[k].payload;
  }
  std::vector<uint8_t> packed = base64_decode(payload);
  // The spare byte lets a stream that is one byte too long show in the returned length: for 2 by 1
  // pixels the buffer is 7 bytes, right data leaves size at 6, and 7 means a byte too many.
  // Anything longer makes uncompress fail.
  std::vector<uint8_t> rgb(size_t(width) * height * 3 + 1);
  uLongf size = rgb.size();
  EXPECT_EQ(uncompress(rgb.data(), &size, packed.data(), packed.size()), Z_OK);
  rgb.resize(size);
  return rgb;
}

namespace {

// Leaves i on the first byte that is not a digit. With no digit there it returns 0 and does not
// move, so an omitted parameter reads as 0.
int read_number(const std::string& s, size_t& i) {
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
  return v;
}

}  // namespace

Painted decode_sixel(const std::string& s) {
  Painted p;
  EXPECT_EQ(s.rfind("\x1bP", 0), 0u) << "starts with DCS";
  size_t i = 2;
  std::vector<int> params;
  while (s[i] != 'q') {
    params.push_back(read_number(s, i));
    if (s[i] == ';') ++i;
  }
  ++i;
  p.background_kept = params.size() >= 2 && params[1] == 1;
  std::map<int, int> palette;
  int colour = 0, x = 0, band = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\x1b') {
      EXPECT_EQ(s.substr(i), "\x1b\\") << "ends with ST";
      break;
    }
    if (c == '"') {
      ++i;
      std::vector<int> a;
      for (int k = 0; k < 4; ++k) {
        a.push_back(read_number(s, i));
        if (s[i] == ';') ++i;
      }
      EXPECT_EQ(a[0], 1);
      EXPECT_EQ(a[1], 1) << "square pixels";
      p.width = a[2];
      p.height = a[3];
      // The grid is wider and taller than the picture so that painting past its edges is recorded
      // too. Bands are six rows high: a height of 20 takes four bands, or 24 rows, and the grid
      // has 26.
      p.stride = p.width + 64;
      p.pixels.assign(size_t(p.stride) * (p.height + 6), -1);
    } else if (c == '#') {
      ++i;
      colour = read_number(s, i);
      // A number alone selects a colour; one followed by a semicolon also defines it.
      if (s[i] == ';') {
        ++i;
        int model = read_number(s, i);
        EXPECT_EQ(model, 2) << "RGB colours";
        std::vector<int> rgb;
        for (int k = 0; k < 3; ++k) {
          ++i;
          rgb.push_back(read_number(s, i));
        }
        // 100, 50 and 0 percent become 100050000. Defining a register again replaces its colour
        // without raising the count.
        palette[colour] = rgb[0] * 1000000 + rgb[1] * 1000 + rgb[2];
        p.registers = static_cast<int>(palette.size());
      }
    } else if (c == '$') {
      // Back to the left edge of the same band, so that another colour can be laid over it; '-'
      // goes on to the next band.
      x = 0;
      ++i;
    } else if (c == '-') {
      x = 0;
      ++band;
      ++i;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1;
      if (c == '!') {
        ++i;
        count = read_number(s, i);
        // The repeated character follows the count: "!5~" paints five full columns.
        c = s[i];
      }
      EXPECT_TRUE(c >= '?' && c <= '~') << "sixel character at " << i;
      EXPECT_FALSE(p.pixels.empty()) << "raster attributes before the pixels";
      EXPECT_TRUE(palette.count(colour)) << "colour " << colour << " defined before use";
      // The low bit is the top row: 'C' is 67 - 63 = 4, which paints only row 2 of the band. '?'
      // has no bits and just moves x on, leaving those pixels as they were.
      int bits = c - '?';
      for (int n = 0; n < count; ++n, ++x)
        for (int r = 0; r < 6; ++r)
          if (bits & (1 << r)) {
            int y = band * 6 + r;
            if (x < p.stride && y < p.height + 6) p.pixels[size_t(y) * p.stride + x] = palette[colour];
            // The extents grow even for a pixel that falls outside the grid and is not stored.
            p.extent_x = std::max(p.extent_x, x + 1);
            p.extent_y = std::max(p.extent_y, y + 1);
          }
      ++i;
    } else {
      ADD_FAILURE() << "unexpected byte " << int(c) << " at " << i;
      ++i;
    }
  }
  return p;
}

}  // namespace corvid_test
