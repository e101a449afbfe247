// Pens in pictures: each pen of a plot file in its colour, pen 1 black, and
// a plot file without pens, or one drawn in monochrome, the black picture
// it always was, byte for byte.
#include "penplot/picture/pen_colours.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "penplot/plot_file/plot_file_reader.h"
#include "penplot/picture/plot_picture.h"
#include "tests/penplot/png_ink.h"

namespace penplot {
namespace {

TEST(PenColours, PenOneIsBlackAndTheSetsGetColoursApartInGreyToo) {
  PenColours colours;
  EXPECT_EQ(colours.of(1), (Rgb{0, 0, 0}));
  std::set<uint32_t> seen;
  for (int pen = 2; pen <= 8; ++pen) {
    const Rgb c = colours.of(pen);
    EXPECT_FALSE(c == Rgb{}) << pen;
    EXPECT_TRUE(seen.insert(c.r << 16 | c.g << 8 | c.b).second) << "pen " << pen << " repeats a colour";
  }
  // The carousel goes round again after its seven colours, never to black.
  EXPECT_EQ(colours.of(9), colours.of(2));
  EXPECT_EQ(colours.of(1000), colours.of((1000 - 2) % 7 + 2));
  // Three sets, as most charts have: their greys and the frame's black lie
  // well apart, so a grey print still tells them apart.
  auto grey = [&](int pen) {
    const Rgb c = colours.of(pen);
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  };
  for (int a = 1; a <= 4; ++a)
    for (int b = a + 1; b <= 4; ++b) EXPECT_GT(std::abs(grey(a) - grey(b)), 30) << a << " and " << b;
  const PenColours mono = PenColours::monochrome();
  for (int pen : {1, 2, 5, 1000}) EXPECT_EQ(mono.of(pen), Rgb{}) << pen;
}

TEST(PenColours, TheUserNamesAPensColourByHexOrName) {
  struct Case {
    const char* text;
    int pen;
    Rgb colour;
  };
  const Case good[] = {
      {"2=#d62728", 2, {0xd6, 0x27, 0x28}}, {"3=navy", 3, {0, 0, 128}},  {"3=NAVY", 3, {0, 0, 128}},
      {"1=#f80", 1, {0xff, 0x88, 0x00}},   {"2=red,2=#00FF00", 2, {0, 255, 0}},  // the last word wins
      {"1000=grey", 1000, {128, 128, 128}},
  };
  for (const Case& c : good) {
    PenColours colours;
    std::string why;
    ASSERT_TRUE(read_pen_colours(c.text, &colours, &why)) << c.text << ": " << why;
    EXPECT_EQ(colours.of(c.pen), c.colour) << c.text;
    EXPECT_EQ(colours.of(c.pen == 4 ? 5 : 4), PenColours().of(c.pen == 4 ? 5 : 4)) << c.text << ": others stay";
  }
  const struct {
    const char* text;
    const char* why;
  } bad[] = {
      {"2", "'2' names no pen from 1 to 1000 before its '='"},
      {"0=red", "'0=red' names no pen from 1 to 1000 before its '='"},
      {"1001=red", "'1001=red' names no pen from 1 to 1000 before its '='"},
      {"x=red", "'x=red' names no pen from 1 to 1000 before its '='"},
      {"2=red,", "'' names no pen from 1 to 1000 before its '='"},
      {"2=#12345", "'#12345' is no colour"},
      {"2=#ggg", "'#ggg' is no colour"},
      {"2=chartreuse", "'chartreuse' is no colour"},
      {"2=", "'' is no colour"},
  };
  for (const auto& c : bad) {
    PenColours colours;
    colours.set(3, {1, 2, 3});
    std::string why;
    EXPECT_FALSE(read_pen_colours(c.text, &colours, &why)) << c.text;
    EXPECT_EQ(why.substr(0, std::strlen(c.why)), c.why) << c.text;
    EXPECT_EQ(colours.of(3), (Rgb{1, 2, 3})) << c.text << ": a refused list changes nothing";
    EXPECT_EQ(colours.of(2), PenColours().of(2)) << c.text;
  }
}

// A frame in pen 1 and three sets, each a horizontal line in its pen, with
// the same drawing without its SP lines.
const char* const THREE_SETS =
    "SP 1\nMA 0 0\nPA 4 0\nPA 4 3\nSP 2\nMA 0 1\nPA 4 1\nSP 3\nMA 0 1.5\nPA 4 1.5\nSP 4\nMA 0 2\nPA 4 2\n";
const char* const NO_PENS = "MA 0 0\nPA 4 0\nPA 4 3\nMA 0 1\nPA 4 1\nMA 0 1.5\nPA 4 1.5\nMA 0 2\nPA 4 2\n";

PlotCommands commands_of(const char* plot_file) {
  PlotCommands commands;
  std::string error;
  EXPECT_TRUE(read_plot_bytes(plot_file, "chart.plt", &commands, &error)) << error;
  return commands;
}

std::string picture(const char* plot_file, PictureFormat format, const PenColours& colours, double dpi = 50) {
  PictureOptions options;
  options.format = format;
  options.dpi = dpi;
  options.colours = colours;
  std::string bytes, error;
  PictureReport report;
  EXPECT_TRUE(make_picture(commands_of(plot_file), options, &bytes, &report, &error)) << error;
  return bytes;
}

// The colour of a PNG of DPI at a point of the drawing, in inches (the
// page's margin is a quarter inch; y upward).
constexpr double DPI = 200;
Rgb colour_at(const std::string& png, double x, double y) {
  std::string_view rest = png;
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(testing::read_png_bytes, &rest);
  Rgb c{1, 2, 3};
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    const int h = cairo_image_surface_get_height(s);
    const int px = static_cast<int>((x + 0.25) * DPI), py = h - 1 - static_cast<int>((y + 0.25) * DPI);
    uint32_t v;
    std::memcpy(&v, cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s) + 4 * px, 4);
    c = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  }
  cairo_surface_destroy(s);
  return c;
}

TEST(PenPictures, APngDrawsEachPenInItsColourOnWhite) {
  PenColours colours;
  ASSERT_TRUE(read_pen_colours("3=#d62728", &colours, nullptr));
  const std::string png = picture(THREE_SETS, PictureFormat::PNG, colours, DPI);
  // 8-bit RGB, as the header says.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[25], 2);
  // On each line's centre, inside its pen of 2.4 pixels, the pen's colour.
  auto near = [](Rgb got, Rgb want) {
    return std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 && std::abs(got.b - want.b) <= 8;
  };
  const double ys[] = {1, 1.5, 2};
  for (int pen = 2; pen <= 4; ++pen) {
    const Rgb got = colour_at(png, 2, ys[pen - 2]);
    EXPECT_TRUE(near(got, colours.of(pen))) << "pen " << pen << " drawn in " << int(got.r) << "," << int(got.g)
                                            << "," << int(got.b);
  }
  EXPECT_EQ(colour_at(png, 2, 0.5), (Rgb{255, 255, 255}));  // the paper
  EXPECT_TRUE(near(colour_at(png, 3.9, 0), Rgb{}));          // pen 1
}

TEST(PenPictures, WithoutPensOrInMonochromeEveryPictureIsTheBlackOneItWas) {
  for (PictureFormat format : {PictureFormat::PNG, PictureFormat::SVG, PictureFormat::PDF}) {
    SCOPED_TRACE(static_cast<int>(format));
    const std::string plain = picture(NO_PENS, format, PenColours());
    EXPECT_EQ(picture(THREE_SETS, format, PenColours::monochrome()), plain);
    EXPECT_NE(picture(THREE_SETS, format, PenColours()), plain);
    // Pens given the black of pen 1 are black too.
    PenColours black;
    ASSERT_TRUE(read_pen_colours("2=black,3=#000,4=#000000", &black, nullptr));
    EXPECT_EQ(picture(THREE_SETS, format, black), plain);
  }
  // The grey PNG of ink, as before.
  EXPECT_EQ(picture(NO_PENS, PictureFormat::PNG, PenColours())[25], 0);
}

TEST(PenPictures, VectorPicturesStrokeEachRunOfOnePenInItsColour) {
  const std::string svg = picture(THREE_SETS, PictureFormat::SVG, PenColours());
  std::string strokes;
  for (std::size_t at = svg.find("stroke=\""); at != std::string::npos; at = svg.find("stroke=\"", at + 1))
    strokes += svg.substr(at + 8, svg.find('"', at + 8) - at - 8) + " ";
  EXPECT_EQ(strokes, "#000 #0072b2 #e69f00 #d55e00 ");
  // Pens that share a colour share a path.
  PenColours same;
  ASSERT_TRUE(read_pen_colours("3=#0072b2", &same, nullptr));
  const std::string merged = picture(THREE_SETS, PictureFormat::SVG, same);
  std::size_t paths = 0;
  for (std::size_t at = merged.find("<path"); at != std::string::npos; at = merged.find("<path", at + 1)) ++paths;
  EXPECT_EQ(paths, 3u);
}

// A picture in colour holds more bytes a pixel while it is made, so its
// bound is lower; the same page in black stays within its own.
TEST(PenPictures, AColouredPngHasABoundOfItsOwn) {
  const char* const wide = "SP 2\nMA 0 0\nPA 80 80\n";  // 80.5 inches a side with the margin
  PictureOptions options;
  options.format = PictureFormat::PNG;
  options.dpi = 100;
  Drawing drawing;
  PictureReport report;
  std::string error;
  EXPECT_FALSE(lay_out_picture(commands_of(wide), options, &drawing, &report, &error));
  EXPECT_TRUE(report.too_large);
  EXPECT_EQ(error,
            "a page of 80.500 x 80.500 inches at 100 dpi is 8050 x 8050 pixels, more than a coloured PNG may have "
            "(50 million in all); give a smaller --dpi");
  options.colours = PenColours::monochrome();
  Drawing black;
  PictureReport black_report;
  EXPECT_TRUE(lay_out_picture(commands_of(wide), options, &black, &black_report, &error)) << error;
}

}  // namespace
}  // namespace penplot
