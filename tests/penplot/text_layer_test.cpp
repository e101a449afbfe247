// The texts of SVG and PDF pictures as text: where they stand on the page,
// and how each document writes them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>
#include <string>

#include "penplot/picture/page_text.h"
#include "penplot/picture/pdf_text_layer.h"
#include "penplot/picture/pdf_writer.h"
#include "penplot/picture/svg_text_layer.h"
#include "penplot/picture/svg_writer.h"

namespace penplot {
namespace {

// A title across the top, a Y title up the side and a label with what the
// documents must escape, on a page of 2 x 1.5 inches.
Drawing lettered_drawing() {
  Drawing d;
  d.begin({0.25, 0.25});
  d.extend({1.75, 0.25});
  d.add_text({{0.5, 1.25}, 0.1, 0, 0.4, "Rain"});
  d.add_text({{0.25, 0.5}, 0.1, 90, 0.7, "  mm \x82 "});
  d.add_text({{1, 0.5}, 0.1, 0, 0.8, "<a&b>(\\)"});
  return d;
}

Page small_page() {
  Page page;
  page.width = 2;
  page.height = 1.5;
  return page;
}

// Blanks at the ends are left out and the start moved past them along the
// text; a page that scales and turns its drawing scales and turns the text.
TEST(PageTexts, StandWhereTheLetteringStandsOnThePage) {
  struct Case {
    const char* name;
    Page page;
    std::size_t text;
    double x, y, size, angle, width;
    const char* kept;
  };
  Page turned = small_page();
  turned.rotated = true;
  turned.scale = 0.5;
  turned.dx = 2;
  const Case cases[] = {
      {"level", small_page(), 0, 36, 90, 7.2, 0, 28.8, "Rain"},
      {"upward, blanks left out", small_page(), 1, 18, 36 + 2 * 0.1 * 72, 7.2, 90, 4 * 0.1 * 72, "mm \x82"},
      // Turned: (x, y) goes to (2 - 0.5 y, 0.5 x), the text a quarter turn on.
      {"turned and halved", turned, 0, (2 - 0.625) * 72, 0.25 * 72, 3.6, 90, 14.4, "Rain"},
      // Its start two cells up, at (0.25, 0.7) inches.
      {"turned twice", turned, 1, (2 - 0.35) * 72, 0.125 * 72, 3.6, 180, 14.4, "mm \x82"},
  };
  const Drawing drawing = lettered_drawing();
  for (const Case& c : cases) {
    const std::vector<PageText> texts = page_texts(drawing, c.page);
    ASSERT_EQ(texts.size(), 3u) << c.name;
    const PageText& t = texts[c.text];
    EXPECT_NEAR(t.x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(t.y, c.y, 1e-9) << c.name;
    EXPECT_NEAR(t.size, c.size, 1e-9) << c.name;
    EXPECT_NEAR(t.angle, c.angle, 1e-9) << c.name;
    EXPECT_NEAR(t.width, c.width, 1e-9) << c.name;
    EXPECT_EQ(t.text, c.kept) << c.name;
  }
  Drawing blank;
  blank.add_text({{0, 0}, 0.1, 0, 0.3, " \xff "});
  blank.add_text({{0, 0}, 0, 0, 0, "flat"});
  EXPECT_TRUE(page_texts(blank, small_page()).empty());
}

TEST(SvgTextLayer, WritesEachTextUnseenOverItsLetteringInUtf8) {
  std::string svg, error;
  ASSERT_TRUE(write_svg(lettered_drawing(), small_page(), {}, &svg, &error));
  const std::string path =
      "<path fill=\"none\" stroke=\"#000\" stroke-width=\"0.85\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\" d=\"M 18 90 L 126 90\"/>\n";
  const std::size_t at = svg.find(path);
  ASSERT_NE(at, std::string::npos) << svg;
  // The layer follows the strokes, and the document is as it was around it.
  EXPECT_EQ(svg.substr(at + path.size()),
            "<g fill=\"#000\" fill-opacity=\"0\" font-family=\"monospace\" xml:space=\"preserve\">\n"
            "<text x=\"36\" y=\"18\" font-size=\"10.286\" textLength=\"28.8\" "
            "lengthAdjust=\"spacingAndGlyphs\">Rain</text>\n"
            "<text x=\"18\" y=\"57.6\" font-size=\"10.286\" textLength=\"28.8\" lengthAdjust=\"spacingAndGlyphs\" "
            "transform=\"rotate(-90 18 57.6)\">mm \xC3\xA9</text>\n"
            "<text x=\"72\" y=\"72\" font-size=\"10.286\" textLength=\"57.6\" "
            "lengthAdjust=\"spacingAndGlyphs\">&lt;a&amp;b&gt;(\\)</text>\n"
            "</g>\n</svg>\n");

  // A drawing without texts has no layer at all.
  Drawing plain;
  plain.begin({0.25, 0.25});
  plain.extend({1.75, 0.25});
  std::string bare;
  write_svg(plain, small_page(), {}, &bare, &error);
  EXPECT_EQ(bare.find("<g"), std::string::npos) << bare;
  EXPECT_EQ(svg.substr(0, at + path.size()) + "</svg>\n", bare);
}

std::string inflated(const std::string& packed) {
  std::string out(1 << 16, '\0');
  uLongf size = static_cast<uLongf>(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK)
    return "(not zlib)";
  out.resize(size);
  return out;
}

// The streams of the document in order, inflated.
std::vector<std::string> streams_of(const std::string& pdf) {
  std::vector<std::string> streams;
  const std::regex head("/Length ([0-9]+) /Filter /FlateDecode >>\nstream\n");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), head); it != std::sregex_iterator(); ++it) {
    const std::size_t start = static_cast<std::size_t>(it->position(0) + it->length(0));
    streams.push_back(inflated(pdf.substr(start, std::stoul((*it)[1]))));
  }
  return streams;
}

// Every xref entry at its object, as a reader walks the file.
void expect_framed(const std::string& pdf, int objects) {
  std::smatch m;
  ASSERT_TRUE(std::regex_search(pdf, m, std::regex("startxref\n([0-9]+)\n")));
  const std::size_t xref = std::stoul(m[1]);
  ASSERT_EQ(pdf.compare(xref, 9, "xref\n0 " + std::to_string(objects + 1) + "\n"), 0) << pdf.substr(xref, 20);
  for (int object = 1; object <= objects; ++object) {
    const std::size_t entry = xref + 9 + 20 * static_cast<std::size_t>(object);
    const std::size_t offset = std::stoul(pdf.substr(entry, 10));
    EXPECT_EQ(pdf.compare(offset, std::to_string(object).size() + 7, std::to_string(object) + " 0 obj\n"), 0)
        << "object " << object;
  }
}

TEST(PdfTextLayer, WritesEachTextInRenderModeThreeWithAMapToUnicode) {
  std::string pdf, error;
  ASSERT_TRUE(write_pdf(lettered_drawing(), small_page(), {}, &pdf, &error)) << error;
  expect_framed(pdf, 7);
  EXPECT_NE(pdf.find("/Resources << /Font << /F1 6 0 R >> >>"), std::string::npos);
  EXPECT_NE(pdf.find("6 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Courier /FirstChar 0 /LastChar 255 "),
            std::string::npos);
  EXPECT_NE(pdf.find("/ToUnicode 7 0 R >>"), std::string::npos);
  const std::vector<std::string> streams = streams_of(pdf);
  ASSERT_EQ(streams.size(), 2u);
  // A cell as wide as the capitals are high is 0.7 / 0.6 of Courier's.
  EXPECT_EQ(streams[0],
            "0.85 w 1 J 1 j 0 G\n18 18 m\n126 18 l\nS\n"
            "BT 3 Tr\n"
            "/F1 10.286 Tf 116.667 Tz 1 0 0 1 36 90 Tm (Rain) Tj\n"
            "/F1 10.286 Tf 116.667 Tz 0 1 -1 0 18 50.4 Tm (mm \\202) Tj\n"
            "/F1 10.286 Tf 116.667 Tz 1 0 0 1 72 36 Tm (<a&b>\\(\\\\\\)) Tj\n"
            "ET\n");
  const std::string& cmap = streams[1];
  EXPECT_NE(cmap.find("1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"), std::string::npos);
  for (const char* pair : {"<00> <0020>", "<41> <0041>", "<82> <00E9>", "<C4> <2500>", "<E0> <03B1>", "<FF> <0020>"})
    EXPECT_NE(cmap.find(pair), std::string::npos) << pair;
  EXPECT_EQ(cmap.find("101 beginbfchar"), std::string::npos) << "a block holds at most 100 codes";

  // Without texts the document is only its strokes, five objects.
  std::string plain;
  Drawing strokes;
  strokes.begin({0.25, 0.25});
  strokes.extend({1.75, 0.25});
  ASSERT_TRUE(write_pdf(strokes, small_page(), {}, &plain, &error));
  expect_framed(plain, 5);
  EXPECT_NE(plain.find("/Resources << >>"), std::string::npos);
  EXPECT_EQ(plain.find("/Font"), std::string::npos);
}

}  // namespace
}  // namespace penplot
