#include "penplot/picture/pdf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "penplot/picture/fixed_point.h"
#include "penplot/picture/pdf_text_layer.h"
#include "penplot/picture/vector_path.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/zlib_pack.h"

namespace penplot {
namespace {

// Any fixed date would do; a reader shows it as the document's.
constexpr const char* CREATION_DATE = "D:20000101000000Z";

// The stroking colour: black as the grey it always was, a colour as RGB.
void append_colour(std::string* out, Rgb c) {
  if (c == Rgb{}) {
    *out += "0 G";
    return;
  }
  for (uint8_t v : {c.r, c.g, c.b}) {
    append_thousandths(out, v / 255.0);
    *out += ' ';
  }
  *out += "RG";
}

// The page's drawing operators in units of unit points: pen, caps, joins
// and the first colour once, then the polylines of each colour, stroked
// together as one path.
std::string page_content(const Drawing& drawing, const Page& page, double unit, const PenColours& colours) {
  std::string out;
  out.reserve(64 + 14 * drawing.points().size());
  const std::vector<ColourRun> runs = colour_runs(drawing, colours);
  append_thousandths(&out, page.pen_width * POINTS_PER_INCH / unit);
  out += " w 1 J 1 j ";
  append_colour(&out, runs.empty() ? Rgb{} : runs.front().colour);
  out += '\n';
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (r > 0) {
      append_colour(&out, runs[r].colour);
      out += '\n';
    }
    for_each_page_point(drawing, page, runs[r].first, runs[r].end, [&](double x, double y, bool starts) {
      append_thousandths(&out, x / unit);
      out += ' ';
      append_thousandths(&out, y / unit);
      out += starts ? " m\n" : " l\n";
    });
    out += "S\n";
  }
  return out;
}

}  // namespace

bool write_pdf(const Drawing& drawing, const Page& page, const PenColours& colours, std::string* pdf,
               std::string* error) {
  // A page past what PDF 1.4 readers take is drawn in larger units, which
  // /UserUnit (PDF 1.6) gives; a reader that knows no UserUnit shows the
  // whole drawing, smaller.
  const double longest = std::max(page.width, page.height) * POINTS_PER_INCH;
  double unit = 1;
  if (longest > PDF_MAX_UNITS) unit = std::ceil(longest / PDF_MAX_UNITS * 1000) / 1000;
  if (unit > PDF_MAX_USER_UNIT) {
    *error = platform::crt_format(
        "a page of %.3f x %.3f inches is larger than a PDF may be (%.0f inches a side)", page.width, page.height,
        PDF_MAX_UNITS * PDF_MAX_USER_UNIT / POINTS_PER_INCH);
    return false;
  }
  // The fastest level: the page's text packs to a third of its size all the
  // same.
  std::string stream;
  const std::string text_layer = pdf_text_operators(drawing, page, unit);
  std::string content = page_content(drawing, page, unit, colours);
  content += text_layer;
  if (!platform::zlib_pack(content.data(), content.size(), platform::ZLIB_FASTEST, &stream)) {
    *error = "drawing failed: the PDF's page could not be compressed";
    return false;
  }
  std::string out;
  out.reserve(stream.size() + 1024);
  std::vector<std::size_t> offsets;  // of objects 1, 2, ...
  auto object = [&](const std::string& body) {
    offsets.push_back(out.size());
    out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  // A binary comment first, so that transfers take the file for binary.
  out += unit > 1 ? "%PDF-1.6\n" : "%PDF-1.4\n";
  out += "%\xE2\xE3\xCF\xD3\n";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>");
  std::string box;
  // A side never written as 0, which would be no page at all, however thin
  // the page is in large units.
  append_thousandths(&box, std::max(page.width * POINTS_PER_INCH / unit, 0.001));
  box += ' ';
  append_thousandths(&box, std::max(page.height * POINTS_PER_INCH / unit, 0.001));
  std::string user_unit;
  if (unit > 1) {
    user_unit = " /UserUnit ";
    append_thousandths(&user_unit, unit);
  }
  // The text layer's font and its map come after the document's own objects.
  const bool texts = !text_layer.empty();
  const std::string resources = texts ? std::string("<< /Font << ") + PDF_TEXT_FONT + " 6 0 R >> >>" : "<< >>";
  object("<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 " + box + " ]" + user_unit + " /Resources " + resources +
         " /Contents 4 0 R >>");
  object("<< /Length " + std::to_string(stream.size()) + " /Filter /FlateDecode >>\nstream\n" + stream +
         "\nendstream");
  object(std::string("<< /Producer (penplot) /CreationDate (") + CREATION_DATE + ") >>");
  if (texts) {
    std::string cmap;
    const std::string map = pdf_text_cmap();
    if (!platform::zlib_pack(map.data(), map.size(), platform::ZLIB_FASTEST, &cmap)) {
      *error = "drawing failed: the PDF's text map could not be compressed";
      return false;
    }
    object(pdf_text_font(7));
    object("<< /Length " + std::to_string(cmap.size()) + " /Filter /FlateDecode >>\nstream\n" + cmap +
           "\nendstream");
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  pdf->append(out);
  return true;
}

}  // namespace penplot
