#include "platform/page/page_kitty.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::GreyPicture;

struct Command {
  std::map<std::string, std::string> keys;
  std::string payload;
};

// The graphics commands (ESC _ G keys ; payload ESC \) of a byte stream;
// anything between them is a test failure.
std::vector<Command> commands_of(const std::string& s) {
  std::vector<Command> out;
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
    std::string keys = body.substr(0, semi);
    Command c;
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

// Checks the stream as a kitty terminal reads it and returns the pixels.
std::vector<uint8_t> decode_kitty(const std::string& s, int& width, int& height) {
  std::vector<Command> cmds = commands_of(s);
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
    EXPECT_EQ(cmds[k].keys.at("m"), k + 1 < cmds.size() ? "1" : "0") << "chunk " << k;
    EXPECT_LE(cmds[k].payload.size(), platform::KITTY_CHUNK_BYTES);
    if (k + 1 < cmds.size()) {
      EXPECT_EQ(cmds[k].payload.size(), platform::KITTY_CHUNK_BYTES);
    }
    payload += cmds[k].payload;
  }
  std::vector<uint8_t> packed = base64_decode(payload);
  std::vector<uint8_t> rgb(size_t(width) * height * 3 + 1);
  uLongf size = rgb.size();
  EXPECT_EQ(uncompress(rgb.data(), &size, packed.data(), packed.size()), Z_OK);
  rgb.resize(size);
  return rgb;
}

void expect_shows(const GreyPicture& picture, size_t min_chunks) {
  std::string out;
  platform::encode_kitty(picture, out);
  int w = 0, h = 0;
  std::vector<uint8_t> rgb = decode_kitty(out, w, h);
  ASSERT_EQ(w, picture.width);
  ASSERT_EQ(h, picture.height);
  ASSERT_EQ(rgb.size(), size_t(w) * h * 3) << "exactly one RGB triple a pixel";
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t want = static_cast<uint8_t>(std::lround(picture.at(x, y) * 255.0 / picture.top));
      const uint8_t* px = &rgb[(size_t(y) * w + x) * 3];
      if (px[0] != want || px[1] != want || px[2] != want) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GE(commands_of(out).size(), min_chunks);
}

TEST(Kitty, DecodesBackToThePictureInChunks) {
  std::mt19937 rng(3);
  GreyPicture small(13, 5, 255);
  small.at(0, 0) = 255;
  small.at(12, 4) = 17;
  small.at(5, 2) = 128;
  expect_shows(small, 1);
  // Noise does not compress: many chunks, the last one short.
  GreyPicture noisy(333, 250, 255);
  for (auto& level : noisy.levels) level = static_cast<uint8_t>(rng());
  expect_shows(noisy, 10);
  // A page as the presenter scales it, in fewer levels.
  GreyPicture page(640, 480, 15);
  for (int x = 0; x < 640; ++x) page.at(x, 240) = 15, page.at(x, 241) = 6;
  for (int y = 0; y < 480; ++y) page.at(320, y) = 15;
  expect_shows(page, 1);
}

TEST(Kitty, DeleteRemovesTheSameImageAndItsData) {
  std::string out;
  platform::encode_kitty_delete(out);
  std::vector<Command> cmds = commands_of(out);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].keys.at("a"), "d");
  EXPECT_EQ(cmds[0].keys.at("d"), "I") << "capital: the data is freed too";
  EXPECT_EQ(cmds[0].keys.at("i"), std::to_string(platform::KITTY_PAGE_IMAGE_ID));
  EXPECT_EQ(cmds[0].keys.at("q"), "2");
}

}  // namespace
