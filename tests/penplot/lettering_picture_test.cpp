// Every code page 437 character as penplot draws it, in three symbol sets,
// against stored pictures: each character's ink in its own square.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "penplot/picture/plot_picture.h"
#include "tests/penplot/png_ink.h"
#include "tests/support/golden_file.h"

namespace penplot {
namespace {

using testing::Ink;
using testing::ink_of;

constexpr double PITCH = 0.5;   // inches between characters
constexpr double HEIGHT = 0.25;  // of the capitals
constexpr double DPI = 64;

// Sixteen rows of sixteen codes, each its own text, in a frame of 8 inches.
PlotCommands chart_of(const char* symbol_set) {
  PlotCommands c;
  c.move(0, 0);
  for (Point p : {Point{8, 0}, Point{8, 8}, Point{0, 8}, Point{0, 0}}) c.draw(p.x, p.y);
  c.symbol_set(symbol_set);
  for (int code = 0; code < 256; ++code)
    c.text((code % 16) * PITCH + 0.125, 8 - (code / 16 + 1) * PITCH + 0.15, HEIGHT, 0,
           std::string(1, static_cast<char>(code)));
  return c;
}

// Per character: its ink in all within a tenth of the stored (and a few
// pixels' worth), and few of its pixels off by much, so that a character
// drawn in another place or of another shape is found.
TEST(LetteringPicture, EveryCodePage437CharacterMatchesItsStoredPicture) {
  struct Case {
    const char* symbol_set;
    const char* picture;
  };
  const Case cases[] = {
      {"set1.sym", "penplot/fixtures/cp437_set1.png"},
      {"set4.sym", "penplot/fixtures/cp437_set4.png"},
      {"set8.sym", "penplot/fixtures/cp437_set8.png"},
  };
  for (const Case& c : cases) {
    PictureOptions options;
    options.dpi = DPI;
    std::string png, error;
    PictureReport report;
    ASSERT_TRUE(make_picture(chart_of(c.symbol_set), options, &png, &report, &error)) << error;
    EXPECT_EQ(report.notes.missing_characters, 0) << c.symbol_set;
    Ink got = ink_of(png), want = ink_of(corvid_test::golden_file(c.picture, png));
    ASSERT_GT(want.width, 0) << c.picture;
    ASSERT_EQ(got.width, want.width) << c.picture;
    ASSERT_EQ(got.height, want.height) << c.picture;
    const int square = static_cast<int>(PITCH * DPI);
    // The page's margin and the frame come before the first square.
    const int origin = static_cast<int>(0.25 * DPI);
    for (int code = 1; code < 256; ++code) {
      if (code == 32 || code == 255) continue;
      const int x0 = origin + (code % 16) * square, y0 = origin + (code / 16) * square;
      long sum_got = 0, sum_want = 0;
      int off = 0;
      for (int y = y0 + 2; y < y0 + square - 2; ++y)
        for (int x = x0 + 2; x < x0 + square - 2; ++x) {
          const int g = got(x, y), w = want(x, y);
          sum_got += g;
          sum_want += w;
          if (std::abs(g - w) > 96) ++off;
        }
      EXPECT_GT(sum_want, 255 * 2) << c.symbol_set << " code " << code << " holds almost no ink";
      EXPECT_LE(std::abs(sum_got - sum_want), sum_want / 10 + 255 * 4) << c.symbol_set << " code " << code;
      EXPECT_LE(off, 6) << c.symbol_set << " code " << code;
    }
  }
}

}  // namespace
}  // namespace penplot
