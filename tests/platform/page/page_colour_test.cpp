// A page drawn with pens: its colours reach the pictures only when the page
// has them, a picture in colours lights the pixels its greys light, and
// braille gives a cell the pen of most of its dots, in the nearest colour
// the terminal has.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/page/page_braille.h"
#include "platform/page/page_colour.h"
#include "platform/page/page_present.h"
#include "platform/page/terminal_colour.h"

namespace {

using platform::GraphicsCaps;
using platform::GraphicsPage;
using platform::PageRgb;

constexpr PageRgb PENS[] = {{255, 255, 255}, {0x00, 0x72, 0xB2}, {0xE6, 0x9F, 0x00}};

// A frame in pen 1, a level line in pen 2 and an upright one in pen 3
// crossing it, and a text in pen 1: drawn with pens, or plain.
GraphicsPage crossing_lines(bool with_pens) {
  GraphicsPage page;
  auto set = [&](int x, int y, int pen) { with_pens ? page.set(x, y, pen) : page.set(x, y); };
  for (int x = 0; x < GraphicsPage::WIDTH; ++x) set(x, 0, 1), set(x, GraphicsPage::HEIGHT - 1, 1);
  for (int x = 100; x < 500; ++x) set(x, 100, 2);
  for (int y = 20; y < 180; ++y) set(300, y, 3);
  page.mark_glyph(40, 40, 'A', with_pens ? 1 : 0);
  return page;
}

GraphicsCaps caps_of(GraphicsCaps::Kind kind, bool utf8 = true) {
  GraphicsCaps caps;
  caps.kind = kind;
  caps.braille = utf8;
  if (kind != GraphicsCaps::Braille) caps.cell_width = 10, caps.cell_height = 20;
  caps.max_width = caps.max_height = 1000;
  return caps;
}

TEST(PageColours, APageGivenNoColoursIsSentAsAPageDrawnWithoutPens) {
  const GraphicsPage plain = crossing_lines(false);
  const GraphicsPage pens = crossing_lines(true);
  for (GraphicsCaps caps : {caps_of(GraphicsCaps::Kitty), caps_of(GraphicsCaps::Sixel),
                            caps_of(GraphicsCaps::Braille), caps_of(GraphicsCaps::Braille, false)})
    EXPECT_EQ(platform::compose_page_view(caps, pens, 25, 80), platform::compose_page_view(caps, plain, 25, 80))
        << caps.kind << " " << caps.braille;
}

TEST(PageColours, APictureInColoursLightsWhatItsGreysLightInAtMostItsRegisters) {
  GraphicsPage page = crossing_lines(true);
  page.set_colours(PENS, 3);
  for (auto [w, h, r] : {std::tuple{640, 480, 256}, {1280, 960, 16}, {333, 250, 16}}) {
    const int width = w, height = h, registers = r;
    // Three colours share the registers but black's.
    const int levels = (registers - 1) / 3;
    const platform::GreyPicture grey = platform::grey_picture_of_page(page, width, height, levels);
    const platform::GreyPicture colour = platform::colour_picture_of_page(page, width, height, registers);
    ASSERT_EQ(colour.width, width);
    ASSERT_EQ(colour.height, height);
    EXPECT_LE(colour.colours.size(), size_t(registers));
    EXPECT_EQ(colour.colours[0], PageRgb{}) << "black first";
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) wrong += (grey.at(x, y) != 0) != (colour.at(x, y) != 0);
    EXPECT_EQ(wrong, 0) << width << "x" << height;
    // The middle of each line, in its pen's colour at its full level.
    const auto shown = [&](int page_x, int page_y) {
      const int x = page_x * width / GraphicsPage::WIDTH, y = (2 * page_y + 1) * height / (2 * GraphicsPage::HEIGHT);
      return colour.colours[colour.at(x, y)];
    };
    if (width >= 640) {
      EXPECT_EQ(shown(200, 100), PENS[1]) << width;
      EXPECT_EQ(shown(300, 150), PENS[2]) << width;
    }
  }
}

TEST(PageColours, ABrailleCellTakesThePenOfMostOfItsDotsAndATextItsOwn) {
  GraphicsPage page;
  page.set_colours(PENS, 3);
  // Cell (0, 0): three dots in pen 2, one in pen 3. Cell (1, 0): two and
  // two, the later pen. Cell (2, 0): one dot, under which two pixels of pen
  // 3 outweigh one of pen 1 (the page at half its width).
  page.set(0, 0, 2), page.set(0, 1, 2), page.set(1, 0, 2), page.set(1, 1, 3);
  page.set(2, 0, 2), page.set(2, 1, 2), page.set(3, 0, 3), page.set(3, 1, 3);
  page.mark_glyph(100, 100, 'T', 1);
  platform::BrailleGrid grid = platform::braille_page(page, GraphicsPage::WIDTH, GraphicsPage::HEIGHT);
  ASSERT_EQ(grid.pens.size(), grid.cells.size());
  EXPECT_EQ(grid.pens[0], 2);
  EXPECT_EQ(grid.pens[1], 3);

  GraphicsPage half;
  half.set_colours(PENS, 3);
  half.set(8, 0, 1), half.set(9, 0, 3), half.set(9, 1, 3);
  platform::BrailleGrid reduced = platform::braille_page(half, GraphicsPage::WIDTH / 2, GraphicsPage::HEIGHT);
  EXPECT_EQ(reduced.pens[2], 3);

  // The text's cell in the text's pen, whatever dots lie under it.
  for (int y = 100; y < 108; ++y)
    for (int x = 100; x < 108; ++x) page.set(x, y, 3);
  grid = platform::braille_page(page, GraphicsPage::WIDTH, GraphicsPage::HEIGHT);
  bool found = false;
  for (size_t i = 0; i < grid.cells.size(); ++i)
    if (grid.cells[i] == U'T') {
      EXPECT_EQ(grid.pens[i], 1);
      found = true;
    }
  EXPECT_TRUE(found);
  EXPECT_TRUE(platform::braille_page(crossing_lines(true), 160, 100).pens.empty()) << "a page without colours";
}

TEST(PageColours, TheNearestTerminalColourIsNeverBlack) {
  const struct {
    PageRgb colour;
    int colours;
    const char* sgr;
  } cases[] = {
      {{255, 255, 255}, 256, "38;5;231"}, {{0x00, 0x72, 0xB2}, 256, "38;5;25"}, {{0xE6, 0x9F, 0x00}, 256, "38;5;178"},
      {{0, 0, 0}, 256, "38;5;232"},       {{8, 8, 8}, 256, "38;5;232"},        {{0x5F, 0x87, 0xAF}, 256, "38;5;67"},
      {{255, 255, 255}, 16, "97"},        {{0x00, 0x72, 0xB2}, 16, "36"},       {{0x56, 0xB4, 0xE9}, 16, "94"},
      {{0x40, 0x40, 0x40}, 16, "90"},              {{0, 0, 128}, 8, "34"},               {{255, 255, 255}, 8, "37"},
      {{255, 0, 0}, 4, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::foreground_sgr(c.colour, c.colours), c.sgr)
        << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b) << " of " << c.colours;
}

}  // namespace
