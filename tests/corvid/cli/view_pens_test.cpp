// View in a program started with pens: the page keeps the bits the same
// chart has without colours and a pen beside each, and every presenter shows
// the pens in the colours the pictures give them (black on paper white on
// the screen): kitty's RGB, sixel's registers, braille's SGR colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "corvid/cli/command_line.h"
#include "corvid/cli/set_styles.h"
#include "corvid/commands/view_command.h"
#include "platform/page/page_present.h"
#include "tests/support/headless_driver.h"
#include "tests/support/terminal_pictures.h"
#include "tests/support/three_sets.h"

namespace {

using corvid_test::Headless;
using platform::GraphicsCaps;
using platform::GraphicsPage;
using platform::PageRgb;

// The default carousel's pens 2 to 4, as the pictures draw sets A to C.
constexpr PageRgb BLUE{0x00, 0x72, 0xB2}, ORANGE{0xE6, 0x9F, 0x00}, VERMILION{0xD5, 0x5E, 0x00};
constexpr PageRgb WHITE{0xFF, 0xFF, 0xFF};

corvid::ViewPens pens_of(const std::vector<std::string>& args) {
  corvid::CommandLine command = corvid::parse_command_line(args);
  EXPECT_EQ(command.mode, corvid::RunMode::Interactive) << command.error;
  std::optional<corvid::ViewPens> pens = corvid::view_pens(command);
  EXPECT_TRUE(pens.has_value());
  return pens.value_or(corvid::ViewPens{});
}

// The three sets viewed with the pens of args, the page as it stood at the key.
GraphicsPage viewed(const std::vector<std::string>& args) {
  const corvid::ViewPens pens = pens_of(args);
  Headless h;
  corvid_test::fill_three_xy_sets(h.state);
  h.keys("x");
  EXPECT_EQ(h.run([&](corvid::ChartState& s) { corvid::view_command_in_pens(s, pens); }), Headless::Ended::Quit);
  EXPECT_EQ(h.host().graphics_shown().size(), 1u);
  return h.host().graphics_shown().empty() ? GraphicsPage{} : h.host().graphics_shown().back();
}

// Cells of 16 x 40 pixels: at 25 x 80 the page is shown twice its size, so
// a line covers whole pixels in its colour undimmed.
GraphicsCaps caps_of(GraphicsCaps::Kind kind, int colours = 256) {
  GraphicsCaps caps;
  caps.kind = kind;
  caps.cell_width = 16;
  caps.cell_height = 40;
  caps.max_width = caps.max_height = 2000;
  caps.colours = colours;
  return caps;
}

// The part of s from the first `from` to the end of the last ST.
std::string between(const std::string& s, const std::string& from) {
  const size_t start = s.find(from);
  const size_t end = s.rfind("\x1b\\");
  if (start == std::string::npos || end == std::string::npos || end < start) return "";
  return s.substr(start, end + 2 - start);
}

TEST(ViewPens, TheCommandLineGivesViewThePicturesColoursWithBlackAsThePagesWhite) {
  EXPECT_FALSE(corvid::view_pens(corvid::parse_command_line({"a.SAV"})).has_value()) << "the program's own View";
  const corvid::ViewPens pens = pens_of({"a.SAV", "--pens"});
  EXPECT_TRUE(pens.in_colour);
  EXPECT_TRUE(pens.style.pens);
  EXPECT_EQ(pens.colours[0], WHITE) << "pen 1, black on paper";
  EXPECT_EQ(pens.colours[1], BLUE);
  EXPECT_EQ(pens.colours[2], ORANGE);
  EXPECT_EQ(pens.colours[3], VERMILION);
  const corvid::ViewPens given = pens_of({"a.SAV", "--pens", "--pen-colours", "2=red,3=black,1=navy"});
  EXPECT_EQ(given.colours[0], (PageRgb{0, 0, 128}));
  EXPECT_EQ(given.colours[1], (PageRgb{255, 0, 0}));
  EXPECT_EQ(given.colours[2], WHITE);
  const corvid::ViewPens mono = pens_of({"a.SAV", "--monochrome"});
  EXPECT_FALSE(mono.in_colour);
  EXPECT_FALSE(mono.style.pens);
  EXPECT_TRUE(mono.style.default_patterns);
}

TEST(ViewPens, ThePageHasTheBitsOfTheChartInOneColourAndAPenBesideEach) {
  const GraphicsPage pens = viewed({"--pens"});
  const GraphicsPage mono = viewed({"--monochrome"});
  EXPECT_GT(pens.lit_count(), 500);
  EXPECT_EQ(std::memcmp(pens.bits, mono.bits, sizeof pens.bits), 0) << "the ink stays where it is";
  ASSERT_EQ(pens.mark_count, mono.mark_count);
  for (int i = 0; i < pens.mark_count; ++i) {
    EXPECT_EQ(pens.marks[i].ch, mono.marks[i].ch);
    EXPECT_EQ(pens.marks[i].pen, 1) << "texts in the frame's pen";
  }
  EXPECT_TRUE(pens.has_colours);
  EXPECT_FALSE(mono.has_colours);
  std::map<int, int> lit_in;
  for (int y = 0; y < GraphicsPage::HEIGHT; ++y)
    for (int x = 0; x < GraphicsPage::WIDTH; ++x) {
      if (pens.get(x, y)) ++lit_in[pens.pen_at(x, y)];
      EXPECT_EQ(mono.pen_at(x, y), 0);
    }
  EXPECT_EQ(lit_in.size(), 4u) << "the frame and three sets";
  for (int pen = 1; pen <= 4; ++pen) EXPECT_GT(lit_in[pen], 50) << pen;
}

TEST(ViewPens, KittyAndSixelShowEachPenInItsColour) {
  const GraphicsPage page = viewed({"--pens"});
  const std::string kitty = platform::compose_page_view(caps_of(GraphicsCaps::Kitty), page, 25, 80);
  int w = 0, h = 0;
  const std::vector<uint8_t> rgb = corvid_test::decode_kitty(between(kitty, "\x1b_Ga=T"), w, h);
  ASSERT_EQ(rgb.size(), size_t(w) * h * 3);
  std::map<int, int> kitty_pixels;  // 0xRRGGBB: how many
  for (size_t i = 0; i < rgb.size(); i += 3) ++kitty_pixels[rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]];
  for (PageRgb c : {WHITE, BLUE, ORANGE, VERMILION})
    EXPECT_GT(kitty_pixels[c.r << 16 | c.g << 8 | c.b], 100) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  // Every pixel is black or a pen's colour, dimmed where a line covers it in part.
  for (const auto& entry : kitty_pixels) {
    const int colour = entry.first;
    const double rgb_of[3] = {double(colour >> 16), double(colour >> 8 & 0xFF), double(colour & 0xFF)};
    bool of_a_pen = colour == 0;
    for (PageRgb c : {WHITE, BLUE, ORANGE, VERMILION}) {
      const double pen[3] = {double(c.r), double(c.g), double(c.b)};
      const int brightest = pen[0] >= pen[1] && pen[0] >= pen[2] ? 0 : pen[1] >= pen[2] ? 1 : 2;
      const double share = rgb_of[brightest] / pen[brightest];
      bool near = share > 0 && share <= 1;
      for (int k = 0; k < 3; ++k) near = near && std::abs(rgb_of[k] - pen[k] * share) <= 1.5;
      of_a_pen = of_a_pen || near;
    }
    EXPECT_TRUE(of_a_pen) << std::hex << colour;
  }

  const std::string sixel = platform::compose_page_view(caps_of(GraphicsCaps::Sixel), page, 25, 80);
  const corvid_test::Painted painted = corvid_test::decode_sixel(between(sixel, "\x1bP"));
  EXPECT_LE(painted.registers, 16) << "a VT340's registers";
  std::map<int, int> sixel_pixels;  // r*1000000 + g*1000 + b in percent: how many
  for (int y = 0; y < painted.height; ++y)
    for (int x = 0; x < painted.width; ++x) ++sixel_pixels[painted.at(x, y)];
  EXPECT_EQ(sixel_pixels.count(-1), 0u) << "every pixel painted";
  for (PageRgb c : {WHITE, BLUE, ORANGE, VERMILION}) {
    const int percent = (c.r * 100 + 127) / 255 * 1000000 + (c.g * 100 + 127) / 255 * 1000 + (c.b * 100 + 127) / 255;
    EXPECT_GT(sixel_pixels[percent], 50) << percent;
  }
}

TEST(ViewPens, BrailleCellsTakeTheNearestTerminalColourOfTheirPen) {
  const GraphicsPage page = viewed({"--pens"});
  const struct {
    int colours;
    bool utf8;
    std::vector<std::string> sgr;  // white, blue, orange, vermilion
  } terminals[] = {
      {256, true, {"38;5;231", "38;5;25", "38;5;178", "38;5;166"}},
      {16, true, {"97", "36", "33", "31"}},
      {8, false, {"37", "36", "33", "31"}},
  };
  for (const auto& t : terminals) {
    GraphicsCaps caps = caps_of(GraphicsCaps::Braille, t.colours);
    caps.cell_width = caps.cell_height = 0;
    caps.braille = t.utf8;
    const std::string sent = platform::compose_page_view(caps, page, 25, 80);
    for (const std::string& sgr : t.sgr) EXPECT_NE(sent.find("\x1b[" + sgr + "m"), std::string::npos) << t.colours << " " << sgr;
  }
  // A terminal without colours is sent the page as if it had none.
  GraphicsCaps mono = caps_of(GraphicsCaps::Braille, 2);
  mono.cell_width = mono.cell_height = 0;
  GraphicsPage uncoloured = page;
  uncoloured.has_colours = false;
  EXPECT_EQ(platform::compose_page_view(mono, page, 25, 80), platform::compose_page_view(mono, uncoloured, 25, 80));
}

}  // namespace
