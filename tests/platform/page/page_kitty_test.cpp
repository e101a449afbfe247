/*
 * Round-trips pictures through the kitty encoder and a test decoder and compares them pixel by
 * pixel, then checks the delete command key by key. The pictures differ in size, in top level and
 * in how well they compress, so that both short and many-chunk outputs are met.
 */
#include "platform/page/page_kitty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/terminal_pictures.h"

namespace {

using platform::GreyPicture;

void expect_shows(const GreyPicture& picture, size_t min_chunks) {
  std::string out;
  platform::encode_kitty(picture, out);
  int w = 0, h = 0;
  std::vector<uint8_t> rgb = corvid_test::decode_kitty(out, w, h);
  ASSERT_EQ(w, picture.width);
  ASSERT_EQ(h, picture.height);
  ASSERT_EQ(rgb.size(), size_t(w) * h * 3) << "exactly one RGB triple a pixel";
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Levels run from 0 to top and are stretched to 0..255: with top 15, level 6 must come back
      // as lround(6 * 255 / 15) = 102 in all three channels.
      const uint8_t want = static_cast<uint8_t>(std::lround(picture.at(x, y) * 255.0 / picture.top));
      const uint8_t* px = &rgb[(size_t(y) * w + x) * 3];
      if (px[0] != want || px[1] != want || px[2] != want) ++wrong;
    }
  // One count for the whole picture, so a bad encoding gives one failure, not thousands.
  EXPECT_EQ(wrong, 0);
  EXPECT_GE(corvid_test::kitty_commands(out).size(), min_chunks);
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
  std::vector<corvid_test::KittyCommand> cmds = corvid_test::kitty_commands(out);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].keys.at("a"), "d");
  EXPECT_EQ(cmds[0].keys.at("d"), "I") << "capital: the data is freed too";
  EXPECT_EQ(cmds[0].keys.at("i"), std::to_string(platform::KITTY_PAGE_IMAGE_ID));
  // In the kitty protocol q=2 silences the terminal's replies, which would otherwise arrive as
  // input.
  EXPECT_EQ(cmds[0].keys.at("q"), "2");
}

}  // namespace
