#include "platform/page/page_grey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::GraphicsPage;
using platform::GreyPicture;

TEST(GreyPicture, EachPixelIsTheShareOfItThatIsLit) {
  // At 640 x 480 a page column is a screen column and a page row 2.4 screen
  // rows: row 0 fills rows 0 and 1 and 0.4 of row 2, row 1 the other 0.6 of
  // row 2, row 3 and 0.8 of row 4.
  struct Case {
    int page_row;
    int top;
    std::vector<int> column;  // screen rows 0 to 5
  };
  const Case cases[] = {
      {0, 15, {15, 15, 6, 0, 0, 0}},
      {1, 15, {0, 0, 9, 15, 12, 0}},
      {1, 255, {0, 0, 153, 255, 204, 0}},
      {2, 15, {0, 0, 0, 0, 3, 15}},
      // With only black and white, a fifth of a pixel would round to black
      // and a lone lit pixel could vanish: any light shows.
      {2, 1, {0, 0, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    GraphicsPage page;
    for (int x = 0; x < 640; ++x) page.set(x, c.page_row);
    GreyPicture p = platform::grey_picture_of_page(page, 640, 480, c.top);
    ASSERT_EQ(p.top, c.top);
    std::vector<int> column;
    for (int y = 0; y < 6; ++y) column.push_back(p.at(317, y));
    EXPECT_EQ(column, c.column) << "page row " << c.page_row << ", top " << c.top;
  }
  // Across: half a page pixel wide at 320 x 240.
  GraphicsPage page;
  for (int y = 0; y < 200; ++y) page.set(101, y);
  GreyPicture half = platform::grey_picture_of_page(page, 320, 240, 15);
  EXPECT_EQ(half.at(50, 100), 8);  // 7.5 rounds up
  EXPECT_EQ(half.at(49, 100) + half.at(51, 100), 0);
}

TEST(GreyPicture, BlankAndFullPagesAreBlackAndWhite) {
  GraphicsPage page;
  for (auto [w, h] : {std::pair{600, 450}, {1573, 1179}, {7, 5}}) {
    GreyPicture blank = platform::grey_picture_of_page(page, w, h, 15);
    ASSERT_EQ(blank.levels.size(), size_t(w) * h);
    EXPECT_TRUE(std::all_of(blank.levels.begin(), blank.levels.end(), [](uint8_t v) { return v == 0; }));
  }
  for (auto& row : page.bits)
    for (auto& b : row) b = 0xFF;
  for (auto [w, h] : {std::pair{600, 450}, {1573, 1179}, {7, 5}}) {
    GreyPicture full = platform::grey_picture_of_page(page, w, h, 255);
    EXPECT_TRUE(std::all_of(full.levels.begin(), full.levels.end(), [](uint8_t v) { return v == 255; }));
  }
}

// Lines one page pixel thick at every row (and every column) of the page,
// four pixels apart so that each stands alone: measured across, each has
// the weight of one page pixel at that scale, within one grey step, and
// all agree with each other within one step.
TEST(GreyPicture, EveryLineWeighsTheSameWithinOneStep) {
  const int sizes[][2] = {{600, 450}, {640, 480}, {736, 552}, {768, 576}, {900, 675},
                          {1000, 750}, {1200, 900}, {1280, 960}, {1573, 1179}};
  for (auto [w, h] : sizes)
    for (int top : {15, 255})
      for (bool rows : {true, false}) {
        const double ideal = rows ? h / 200.0 : w / 640.0;
        double lightest = 1e9, heaviest = 0;
        for (int offset = 0; offset < 4; ++offset) {
          GraphicsPage page;
          std::vector<int> at;
          for (int i = offset; i < (rows ? 200 : 640); i += 4) {
            at.push_back(i);
            for (int j = 0; j < (rows ? 640 : 200); ++j) rows ? page.set(j, i) : page.set(i, j);
          }
          GreyPicture p = platform::grey_picture_of_page(page, w, h, top);
          for (int i : at) {
            // The screen pixels under page pixel i along the measured axis.
            const int n = rows ? h : w, page_n = rows ? 200 : 640;
            const int first = i * n / page_n, last = ((i + 1) * n - 1) / page_n;
            int sum = 0;
            for (int s = first; s <= last; ++s) sum += rows ? p.at(w / 2, s) : p.at(s, h / 2);
            const double weight = double(sum) / top;
            lightest = std::min(lightest, weight);
            heaviest = std::max(heaviest, weight);
            ASSERT_NEAR(weight, ideal, 1.0 / top) << w << "x" << h << " top " << top << (rows ? " row " : " column ") << i;
          }
        }
        EXPECT_LE(heaviest - lightest, 1.0 / top + 1e-9) << w << "x" << h << " top " << top << (rows ? " rows" : " columns");
      }
}

TEST(GreyPicture, NothingLitVanishesInASmallPicture) {
  // A lone lit pixel anywhere on the page lights the part of the picture it
  // belongs to, however small the picture.
  const int sizes[][2] = {{600, 450}, {320, 240}, {106, 79}, {64, 48}, {12, 9}, {2, 1}};
  for (auto [w, h] : sizes)
    for (int top : {15, 255})
      for (int y = 0; y < 200; y += 13)
        for (int x = 0; x < 640; x += 41) {
          GraphicsPage page;
          page.set(x, y);
          GreyPicture p = platform::grey_picture_of_page(page, w, h, top);
          int lit = 0;
          for (int ty = 0; ty < h; ++ty)
            for (int tx = 0; tx < w; ++tx)
              if (p.at(tx, ty) != 0) {
                ++lit;
                ASSERT_LT(std::abs((tx + 0.5) * 640.0 / w - (x + 0.5)), 640.0 / w + 0.5);
                ASSERT_LT(std::abs((ty + 0.5) * 200.0 / h - (y + 0.5)), 200.0 / h + 0.5);
              }
          ASSERT_GT(lit, 0) << x << "," << y << " at " << w << "x" << h << " top " << top;
        }
}

}  // namespace
