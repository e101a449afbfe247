// The table of picture formats and what is made of it: the lists the usage
// texts and refusals give, the default picture's name, and the manuals'
// lists, which are written by hand and must name every row.
#include "penplot/picture/picture_format.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "penplot/lettering/ascii_case.h"
#include "penplot/picture/vector_picture.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

TEST(PictureFormats, EveryRowIsFoundByItsNameAndExtensionInEitherCase) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < PICTURE_FORMAT_COUNT; ++i) {
    const PictureFormatRow& row = PICTURE_FORMATS[i];
    // The next row's format, wrapping at the end, so f starts out wrong for this row and a lookup
    // that returns true without setting it is caught. This needs at least two rows in the table.
    const PictureFormat other = PICTURE_FORMATS[(i + 1) % PICTURE_FORMAT_COUNT].format;
    const std::string name = row.name;
    EXPECT_TRUE(names.insert(name).second) << name << " is in the table twice";
    EXPECT_EQ(ascii_lower(name), name) << "a row's name is its lower-case extension";
    EXPECT_GT(std::string(row.description).size(), 0u) << name;
    EXPECT_LE(std::string(row.description).size(), 64u) << name << "'s line overruns --help's 80 columns";
    for (const std::string& given : {name, ascii_upper(name)}) {
      PictureFormat f = other;
      EXPECT_TRUE(format_named(given, &f)) << given;
      EXPECT_EQ(f, row.format) << given;
      f = other;
      // The dot in the directory must not be taken for the start of the extension.
      EXPECT_TRUE(format_of_file("out.d/chart." + given, &f)) << given;
      EXPECT_EQ(f, row.format) << given;
    }
  }
}

// The first argument goes before every name, the second between names, and the third before the
// last name only. The wanted strings spell out the table's rows in order, so a new row or a new
// order changes them.
TEST(PictureFormats, ListsAndTheDefaultNameAreMadeFromTheRows) {
  EXPECT_EQ(format_list("", ", ", " or "), "svg, pdf or png");
  EXPECT_EQ(format_list(".", ", ", " and "), ".svg, .pdf and .png");
  EXPECT_EQ(format_list("OUT.", "|", "|"), "OUT.svg|OUT.pdf|OUT.png");

  struct Case {
    const char* input;
    PictureFormat format;
    const char* want;
  };
  // Only what follows the last dot of the file's own name is replaced, so a.b.plt keeps its a.b. A
  // dot before a slash of either kind belongs to a directory, and there the extension is added
  // instead. A name that is nothing but an extension still has it replaced.
  const Case cases[] = {
      {"CHART.PLT", PictureFormat::PNG, "CHART.png"},
      {"chart", PictureFormat::SVG, "chart.svg"},
      {"a.b.plt", PictureFormat::PDF, "a.b.pdf"},
      {"dir.v2/chart", PictureFormat::SVG, "dir.v2/chart.svg"},
      {"dir.v2\\chart", PictureFormat::SVG, "dir.v2\\chart.svg"},
      {"plots/.plt", PictureFormat::PNG, "plots/.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(with_format_extension(c.input, c.format), c.want) << c.input;
}

// A format drawn on the raster has no writer in penplot_core, and the
// vector maker says so instead of writing something else.
TEST(PictureFormats, OnlyRowsWithAWriterAreMadeWithoutTheRaster) {
  PlotCommands commands;
  commands.move(1, 1);
  commands.draw(2, 1);
  for (const PictureFormatRow& row : PICTURE_FORMATS) {
    // Options, bytes and error are new for each row, so the bytes of one format can't make a later
    // refusal look like output.
    PictureOptions options;
    options.format = row.format;
    std::string bytes, error;
    PictureReport report;
    const bool made = make_vector_picture(commands, options, &bytes, &report, &error);
    EXPECT_EQ(made, row.write_vector != nullptr) << row.name << ": " << error;
    EXPECT_EQ(bytes.empty(), !made) << row.name;
  }
}

// --size as both command lines read it, and what they say of a size that
// is none.
TEST(PictureFormats, APageSizeIsTwoSidesInInchesWithinTheirBounds) {
  struct Case {
    const char* text;
    PageSizeRead read;
    double width, height;
    const char* refusal;  // after "--size "
  };
  // Both bounds are allowed themselves: 1 and 200 pass, 0.99 and 201 don't. A side may be any
  // plain decimal, so .5e1 reads as 5, but a sign, a space or trailing text makes the whole text
  // malformed. Zero counts as too small, not malformed.
  const Case cases[] = {
      {"6x4", PageSizeRead::OK, 6, 4, nullptr},
      {"8.5X11", PageSizeRead::OK, 8.5, 11, nullptr},
      {"1x200", PageSizeRead::OK, 1, 200, nullptr},
      {".5e1x2", PageSizeRead::OK, 5, 2, nullptr},
      {"0.99x4", PageSizeRead::TOO_SMALL, 0, 0,
       "'0.99x4': a side of less than 1 inch leaves the drawing no room within the margins"},
      {"6x0", PageSizeRead::TOO_SMALL, 0, 0, nullptr},
      {"201x3", PageSizeRead::TOO_LARGE, 0, 0,
       "'201x3': a side of more than 200 inches is larger than a PDF reader takes"},
      {"6", PageSizeRead::MALFORMED, 0, 0, "wants WxH in inches (6x4, 8.5x11), not '6'"},
      {"6x", PageSizeRead::MALFORMED, 0, 0, nullptr},
      {"x4", PageSizeRead::MALFORMED, 0, 0, nullptr},
      {"6x4x", PageSizeRead::MALFORMED, 0, 0, nullptr},
      {"6x-4", PageSizeRead::MALFORMED, 0, 0, nullptr},
      {"-6x4", PageSizeRead::MALFORMED, 0, 0, nullptr},
      {" 6x4", PageSizeRead::MALFORMED, 0, 0, nullptr},
      {"6 x 4", PageSizeRead::MALFORMED, 0, 0, nullptr},
      {"6x4in", PageSizeRead::MALFORMED, 0, 0, nullptr},
      {"6*4", PageSizeRead::MALFORMED, 0, 0, nullptr},
      {"", PageSizeRead::MALFORMED, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    // Refused rows want 0 here, so a refusal may not leave a half-read size behind, such as the 4
    // of 0.99x4.
    double width = 0, height = 0;
    EXPECT_EQ(read_page_size(c.text, &width, &height), c.read) << c.text;
    EXPECT_DOUBLE_EQ(width, c.width) << c.text;
    EXPECT_DOUBLE_EQ(height, c.height) << c.text;
    // Rows with a null refusal check only the reading; one row of each kind of refusal spells out
    // its message.
    if (c.refusal) {
      EXPECT_EQ(page_size_refusal(c.read, c.text, '\''), c.refusal) << c.text;
    }
  }
  // Starts as CELLS so that reading "proportional" has to change it, and the second read has to
  // change it back.
  LetterSpacing spacing = LetterSpacing::CELLS;
  EXPECT_TRUE(read_lettering("proportional", &spacing));
  EXPECT_EQ(spacing, LetterSpacing::PROPORTIONAL);
  EXPECT_TRUE(read_lettering("cells", &spacing));
  EXPECT_EQ(spacing, LetterSpacing::CELLS);
  // Unlike format names, these words must match exactly, in case and in length.
  for (const char* other : {"", "Proportional", "cell", "proportional "})
    EXPECT_FALSE(read_lettering(other, &spacing)) << other;
}

// A picture of a size is that size, whatever its drawing; a device's page
// is the device's.
TEST(PictureFormats, APictureOfAGivenSizeHasThatPage) {
  PlotCommands commands;
  commands.move(0, 0);
  // The 6 x 4 page leaves 5.5 x 3.5 within its margins. The width allows 5.5 / 20 = 0.275 and the
  // height 3.5 / 10 = 0.35, so the smaller, 0.275, is the scale wanted below.
  commands.draw(20, 10);
  PictureOptions options;
  options.format = PictureFormat::SVG;
  options.width = 6;
  options.height = 4;
  std::string bytes, error;
  PictureReport report;
  ASSERT_TRUE(make_vector_picture(commands, options, &bytes, &report, &error)) << error;
  EXPECT_DOUBLE_EQ(report.page.width, 6);
  EXPECT_DOUBLE_EQ(report.page.height, 4);
  EXPECT_DOUBLE_EQ(report.page.scale, 0.275);
  // An inch is 72 points, so 6 x 4 inches is 432 x 288.
  EXPECT_NE(bytes.find("width=\"432pt\" height=\"288pt\""), std::string::npos) << bytes.substr(0, 200);
}

// The manuals write their lists by hand, in troff; each must name every row,
// in the table's order.
std::string troff_list(const char* macro, const char* before, const char* between, const char* last) {
  // Builds one macro line, such as .BR .svg ", " .pdf " or " .png. The macro sets its arguments in
  // alternating fonts and joins them without spaces, so each separator is an argument of its own,
  // quoted to keep its blanks.
  std::string list = macro;
  for (std::size_t i = 0; i < PICTURE_FORMAT_COUNT; ++i) {
    if (i > 0) list += std::string(" \"") + (i + 1 == PICTURE_FORMAT_COUNT ? last : between) + "\"";
    list += std::string(" ") + before + PICTURE_FORMATS[i].name;
  }
  return list;
}

TEST(PictureFormats, TheManualsNameEveryFormat) {
  std::string described;
  for (const PictureFormatRow& row : PICTURE_FORMATS) {
    std::string line = row.description;
    // Troff wants a literal hyphen written as \-. The insertion moves the hyphen to at + 1, so the
    // search goes on from at + 2; any earlier and it would find the same hyphen again and never
    // end.
    for (std::size_t at = line.find('-'); at != std::string::npos; at = line.find('-', at + 2)) line.insert(at, "\\");
    described += std::string(".TP 6\n.B ") + row.name + "\n" + line + "\n";
  }
  const struct {
    const char* manual;
    std::string list;
  } wants[] = {
      {"../penplot/penplot.1", troff_list(".BR", ".", ", ", " or ") + " ,\n"},
      {"../penplot/penplot.1", troff_list(".BR", "", ", ", " or ") + "\n"},
      {"../penplot/penplot.1", ".RS\n" + described + ".RE\n"},
      {"../corvid/corvid.1", troff_list(".IR", "out.", "|", "|") + "\n"},
      {"../corvid/corvid.1", troff_list(".BR", ".", ", ", " or ") + "\n"},
  };
  for (const auto& want : wants) {
    const std::string manual = corvid_test::read_fixture(want.manual);
    // Stops here when a manual can't be read, rather than reporting each of its lists as missing.
    ASSERT_FALSE(manual.empty()) << want.manual;
    // The newline in front and the one ending each list make whole lines match, so a manual that
    // names an extra format after the last row fails too.
    EXPECT_NE(manual.find("\n" + want.list), std::string::npos) << want.manual << " should hold:\n" << want.list;
  }
}

}  // namespace
}  // namespace penplot
