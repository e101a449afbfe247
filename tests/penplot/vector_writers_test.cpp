/*
 * Pins how append_thousandths writes decimals and the exact text of the SVG and PDF writers. One
 * small drawing on one small page goes through both writers, so the same inches appear as points
 * counted from the top in the SVG and from the bottom in the PDF. The PDF check inflates the
 * page's content and follows byte offsets through the cross-reference table.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>
#include <string>

#include "penplot/picture/fixed_point.h"
#include "penplot/picture/pdf_writer.h"
#include "penplot/picture/svg_writer.h"

namespace penplot {
namespace {

TEST(FixedPoint, WritesTheShortestDecimalOfTheNearestThousandth) {
  struct Case {
    double value;
    const char* written;
  };
  // 0.0625 is exact in binary, so 62.5 thousandths is a true tie and must round away from zero on
  // both sides. -0.0004 rounds to zero and must lose its sign, and 1e13 is held at 1e12.
  const Case cases[] = {
      {0, "0"},           {18, "18"},         {90.5, "90.5"},        {0.8503937, "0.85"},
      {12.3456, "12.346"}, {7.0004, "7"},     {0.0625, "0.063"},     {-0.0625, "-0.063"},
      {-0.0004, "0"},     {-3.2, "-3.2"},     {1000.001, "1000.001"}, {33.12, "33.12"},
      {1e13, "1000000000000"}, {-1e13, "-1000000000000"},
  };
  for (const Case& c : cases) {
    // The string starts non-empty, so a function that overwrote it instead of appending would
    // fail.
    std::string out = "x";
    append_thousandths(&out, c.value);
    EXPECT_EQ(out, std::string("x") + c.written) << c.value;
  }
}

// Two polylines and a dot on a page of 2 x 1.5 inches: the placement is the
// page's, the coordinates those of every writer.
Drawing small_drawing() {
  Drawing d;
  d.begin({0.25, 0.25});
  d.extend({1.75, 1.25});
  d.extend({1.75, 0.25});
  // A polyline of one point must still give a line, from the point to itself, for the round caps
  // to show as a dot: (1, 1) becomes M 72 36 L 72 36, since (1.5 - 1) * 72 is 36.
  d.begin({1, 1});
  return d;
}

Page small_page() {
  Page page;
  page.width = 2;
  page.height = 1.5;
  return page;
}

TEST(SvgWriter, WritesOnePathOfEveryPolylineInPointsFromTheTop) {
  std::string svg, error;
  EXPECT_TRUE(write_svg(small_drawing(), small_page(), {}, &svg, &error));
  EXPECT_EQ(svg,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"144pt\" height=\"108pt\" viewBox=\"0 0 144 108\" "
            "version=\"1.1\">\n"
            "<path fill=\"none\" stroke=\"#000\" stroke-width=\"0.85\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\" d=\"M 18 90 L 126 18 L 126 90 M 72 36 L 72 36\"/>\n"
            "</svg>\n");
  std::string empty;
  write_svg(Drawing(), small_page(), {}, &empty, &error);
  EXPECT_EQ(empty.find("<path"), std::string::npos) << empty;
  EXPECT_NE(empty.find("</svg>"), std::string::npos) << empty;
}

std::string inflated(const std::string& packed) {
  // Room for 64 KiB; uncompress fails on longer content, and the text returned then matches no
  // expected operators.
  std::string out(1 << 16, '\0');
  uLongf size = static_cast<uLongf>(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK)
    return "(not zlib)";
  out.resize(size);
  return out;
}

// The page's operators, and the file's framing as a reader walks it: every
// xref entry at its object, startxref at the table, the stream's length.
void expect_pdf(const Drawing& drawing, const std::string& content) {
  std::string pdf, error;
  ASSERT_TRUE(write_pdf(drawing, small_page(), {}, &pdf, &error)) << error;
  EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 144 108 ]"), std::string::npos);
  EXPECT_NE(pdf.find("/CreationDate (D:"), std::string::npos);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");

  std::smatch m;
  ASSERT_TRUE(std::regex_search(pdf, m, std::regex("/Length ([0-9]+) /Filter /FlateDecode >>\nstream\n")));
  const std::size_t start = static_cast<std::size_t>(m.position(0) + m.length(0));
  const std::size_t length = std::stoul(m[1]);
  EXPECT_EQ(pdf.compare(start + length, 10, "\nendstream"), 0);
  EXPECT_EQ(inflated(pdf.substr(start, length)), content);

  ASSERT_TRUE(std::regex_search(pdf, m, std::regex("startxref\n([0-9]+)\n")));
  const std::size_t xref = std::stoul(m[1]);
  ASSERT_EQ(pdf.compare(xref, 11, "xref\n0 6\n00"), 0) << pdf.substr(xref, 20);
  for (int object = 1; object <= 5; ++object) {
    // The table's two heading lines take 9 bytes and each entry 20, entry 0 being the free one, so
    // object 1 is at xref + 29. An entry opens with its offset in ten digits.
    const std::size_t entry = xref + 9 + 20 * static_cast<std::size_t>(object);
    const std::size_t offset = std::stoul(pdf.substr(entry, 10));
    EXPECT_EQ(pdf.compare(offset, 8, std::to_string(object) + " 0 obj\n"), 0) << "object " << object;
  }

  // The file carries a creation date, so equal bytes also require that the date does not change
  // between calls.
  std::string again;
  ASSERT_TRUE(write_pdf(drawing, small_page(), {}, &again, &error)) << error;
  EXPECT_EQ(again, pdf) << "the same drawing gave other bytes";
}

TEST(PdfWriter, StrokesThePolylinesInPointsFromTheBottomInAFramedPage) {
  expect_pdf(small_drawing(), "0.85 w 1 J 1 j 0 G\n18 18 m\n126 90 l\n126 18 l\n72 72 m\n72 72 l\nS\n");
  // Without polylines the pen is still set up, but no path is begun and no S strokes one.
  expect_pdf(Drawing(), "0.85 w 1 J 1 j 0 G\n");
}

}  // namespace
}  // namespace penplot
