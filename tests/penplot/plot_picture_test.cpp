#include "penplot/picture/plot_picture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "penplot/plot_file/plot_file_reader.h"
#include "tests/penplot/png_ink.h"
#include "tests/support/golden_file.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

PlotCommands commands_of(const std::string& plot_file) {
  corvid_test::TempDir dir;
  dir.write("chart.plt", plot_file);
  PlotCommands commands;
  std::string error;
  EXPECT_TRUE(read_plot_file(dir.file("chart.plt"), &commands, &error)) << error;
  return commands;
}

std::string picture_of(const PlotCommands& commands, PictureFormat format, double dpi = DEFAULT_DPI,
                       PictureReport* report = nullptr) {
  PictureOptions options;
  options.format = format;
  options.dpi = dpi;
  std::string bytes, error;
  PictureReport own;
  EXPECT_TRUE(make_picture(commands, options, &bytes, report ? report : &own, &error)) << error;
  return bytes;
}

// The numbers of every path's d attribute, in points from the page's top left.
std::vector<double> path_numbers(const std::string& svg) {
  std::vector<double> numbers;
  static const std::regex path(" d=\"([^\"]*)\"");
  for (std::sregex_iterator m(svg.begin(), svg.end(), path), end; m != end; ++m) {
    std::string d = (*m)[1];
    const char* p = d.c_str();
    while (*p) {
      char* after;
      double v = std::strtod(p, &after);
      if (after == p) {
        ++p;  // a command letter or a blank
        continue;
      }
      numbers.push_back(v);
      p = after;
    }
  }
  return numbers;
}

void expect_path(const std::string& plot_file, const std::vector<double>& want, const char* what) {
  std::string svg = picture_of(commands_of(plot_file), PictureFormat::SVG);
  std::vector<double> got = path_numbers(svg);
  ASSERT_EQ(got.size(), want.size()) << what << "\n" << svg;
  // Coordinates are written to a thousandth of a point.
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.0005) << what << " number " << i;
}

TEST(PlotPicture, SvgHoldsThePenPathsInPointsOfThePage) {
  // A square, one inch a side from (1, 1): a page of 1.5 inches, 108 points.
  expect_path("MA 1 1\r\nPA 2 1\r\nPA 2 2\r\nPA 1 2\r\nPA 1 1\r\n", {18, 90, 90, 90, 90, 18, 18, 18, 18, 90},
              "square");
  expect_path("MA 0 0\nPA 1 1\n", {18, 90, 90, 18}, "45 degree line");
  // A draw before any move starts where the pen starts, at the origin.
  expect_path("PA 1 1\n", {18, 90, 90, 18}, "draw from the origin");
  // "H" 0.21 inches high: stems at 0.035 and 0.175 inches in its cell, bar at
  // 0.11 inches up; the page is the glyph's box and the margin.
  expect_path("PS 1 1 0.21 0 \"H\"\n", {18, 18, 18, 33.12, 28.08, 18, 28.08, 33.12, 18, 25.2, 28.08, 25.2},
              "text at 0 degrees");
  expect_path("PS 1 1 0.21 90 \"H\"\n", {18, 28.08, 33.12, 28.08, 18, 18, 33.12, 18, 25.2, 28.08, 25.2, 18},
              "text at 90 degrees");
  // A move alone draws nothing; the two lines stay apart.
  expect_path("MA 5 5\nMA 0 0\nPA 1 0\nMA 0 1\nPA 1 1\n", {18, 90, 90, 90, 18, 18, 90, 18}, "moves between");
}

TEST(PlotPicture, SvgPageIsTheDrawingsBoxWithItsMargin) {
  std::string svg = picture_of(commands_of("MA 1 1\nPA 3 2\n"), PictureFormat::SVG);
  EXPECT_NE(svg.find("width=\"180pt\" height=\"108pt\""), std::string::npos) << svg;
}

// Without an SS line the lettering is the first symbol set's; an unknown
// name letters the same, and is noted once however often it is named.
TEST(PlotPicture, LettersInTheDefaultFontWithoutAKnownSymbolSet) {
  const std::string text = "PS 0 0 0.1 0 \"Abc 123\"\n";
  auto paths = [](const std::string& plot_file, PictureReport* report = nullptr) {
    return path_numbers(picture_of(commands_of(plot_file), PictureFormat::SVG, DEFAULT_DPI, report));
  };
  std::vector<double> with_set1 = paths("SS \"set1.sym\"\n" + text);
  EXPECT_GT(with_set1.size(), 20u);
  EXPECT_EQ(paths(text), with_set1);
  PictureReport report;
  EXPECT_EQ(paths("SS \"fancy.sym\"\n" + text, &report), with_set1);
  PictureReport twice;
  paths("SS \"fancy.sym\"\n" + text + "SS \"odd.sym\"\n" + text + "SS \"fancy.sym\"\n" + text, &twice);
  EXPECT_EQ(twice.notes.unknown_symbol_sets, (std::vector<std::string>{"fancy.sym", "odd.sym"}));
  EXPECT_NE(paths("SS \"set6.sym\"\n" + text), with_set1);
  PictureReport known;
  paths("SS \"set6.sym\"\n" + text + "SS \"\"\n" + text, &known);
  EXPECT_TRUE(known.notes.unknown_symbol_sets.empty());
}

// PNGs match their stored pictures to within what another cairo's
// antialiasing may change: no pixel off by much, few off at all.
TEST(PlotPicture, PngMatchesItsStoredPicture) {
  struct Case {
    const char* plot_file;
    const char* picture;
    double dpi;
  };
  const Case cases[] = {
      {"penplot/fixtures/shapes.plt", "penplot/fixtures/shapes_60dpi.png", 60},
      {"penplot/fixtures/no_data.plt", "penplot/fixtures/no_data_40dpi.png", 40},
  };
  for (const Case& c : cases) {
    std::string made = picture_of(commands_of(corvid_test::read_fixture(c.plot_file)), PictureFormat::PNG, c.dpi);
    penplot::testing::Ink got = penplot::testing::ink_of(made);
    penplot::testing::Ink want = penplot::testing::ink_of(corvid_test::golden_file(c.picture, made));
    ASSERT_GT(want.width, 0) << c.picture;
    ASSERT_EQ(got.width, want.width) << c.picture;
    ASSERT_EQ(got.height, want.height) << c.picture;
    int off = 0, inked = 0;
    for (std::size_t i = 0; i < got.at.size(); ++i) {
      EXPECT_LE(std::abs(got.at[i] - want.at[i]), 96) << c.picture << " pixel " << i;
      if (std::abs(got.at[i] - want.at[i]) > 16) ++off;
      if (want.at[i] > 127) ++inked;
    }
    EXPECT_GT(inked, 100) << c.picture << " holds almost no drawing";
    EXPECT_LE(off, static_cast<int>(got.at.size() / 100)) << c.picture;
  }
}

TEST(PlotPicture, PdfIsAWholeDocumentOfThePagesSize) {
  std::string pdf = picture_of(commands_of("MA 1 1\nPA 3 2\n"), PictureFormat::PDF);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 180 108 ]"), std::string::npos);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

TEST(PlotPicture, RefusesAPngLargerThanCairoAllows) {
  PictureOptions options;
  options.format = PictureFormat::PNG;
  std::string bytes = "untouched", error;
  PictureReport report;
  EXPECT_FALSE(make_picture(commands_of("MA 0 0\nPA 300 1\n"), options, &bytes, &report, &error));
  EXPECT_EQ(bytes, "untouched");
  EXPECT_EQ(error,
            "a page of 300.500 x 1.500 inches at 150 dpi is 45075 x 225 pixels, more than a PNG may have "
            "(32767 a side); give a smaller --dpi");
  options.dpi = 100;
  EXPECT_TRUE(make_picture(commands_of("MA 0 0\nPA 300 1\n"), options, &bytes, &report, &error)) << error;

  // Within the sides but too many pixels in all: refused before anything is
  // drawn, however few the lines.
  bytes = "untouched";
  report = PictureReport();
  EXPECT_FALSE(make_picture(commands_of("MA 0 0\nPA 200 200\n"), options, &bytes, &report, &error));
  EXPECT_TRUE(report.too_large);
  EXPECT_EQ(bytes, "untouched");
  EXPECT_EQ(error,
            "a page of 200.500 x 200.500 inches at 100 dpi is 20050 x 20050 pixels, more than a PNG may have "
            "(200 million in all); give a smaller --dpi");
}

TEST(PlotPicture, FormatsByNameAndByExtension) {
  struct Case {
    const char* name;
    bool ok;
    PictureFormat format;
  };
  const Case cases[] = {
      {"CHART.SVG", true, PictureFormat::SVG}, {"out/chart.pdf", true, PictureFormat::PDF},
      {"c.Png", true, PictureFormat::PNG},     {"chart.jpg", false, PictureFormat::PNG},
      {"chart", false, PictureFormat::PNG},    {"dir.png/chart", false, PictureFormat::PNG},
      {"-", false, PictureFormat::PNG},
  };
  for (const Case& c : cases) {
    PictureFormat f = PictureFormat::SVG;
    EXPECT_EQ(format_of_file(c.name, &f), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(f, c.format) << c.name;
    }
  }
  PictureFormat f;
  EXPECT_TRUE(format_named("PDF", &f));
  EXPECT_EQ(f, PictureFormat::PDF);
  EXPECT_FALSE(format_named("not-a-format", &f));  // no name a format could take
}

}  // namespace
}  // namespace penplot
