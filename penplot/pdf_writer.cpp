#include "penplot/pdf_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "penplot/fixed_point.h"
#include "penplot/vector_path.h"

namespace penplot {
namespace {

// Any fixed date would do; a reader shows it as the document's.
constexpr const char* CREATION_DATE = "D:20000101000000Z";

// The page's drawing operators: pen, caps and joins once, then every
// polyline, stroked together as one path.
std::string page_content(const Drawing& drawing, const Page& page) {
  std::string out;
  out.reserve(64 + 14 * drawing.points().size());
  append_thousandths(&out, page.pen_width * POINTS_PER_INCH);
  out += " w 1 J 1 j 0 G\n";
  for_each_page_point(drawing, page, [&](double x, double y, bool starts) {
    append_thousandths(&out, x);
    out += ' ';
    append_thousandths(&out, y);
    out += starts ? " m\n" : " l\n";
  });
  if (drawing.polylines() > 0) out += "S\n";
  return out;
}

// The fastest level: the page's text packs to a third of its size all the
// same, where the default level took five times as long for a fifth less.
bool deflate_all(const std::string& plain, std::string* packed) {
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  packed->resize(size);
  if (compress2(reinterpret_cast<Bytef*>(packed->data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                static_cast<uLong>(plain.size()), Z_BEST_SPEED) != Z_OK)
    return false;
  packed->resize(size);
  return true;
}

}  // namespace

bool write_pdf(const Drawing& drawing, const Page& page, std::string* pdf) {
  std::string stream;
  if (!deflate_all(page_content(drawing, page), &stream)) return false;
  std::string out;
  out.reserve(stream.size() + 1024);
  std::vector<std::size_t> offsets;  // of objects 1, 2, ...
  auto object = [&](const std::string& body) {
    offsets.push_back(out.size());
    out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  // A binary comment first, so that transfers take the file for binary.
  out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>");
  std::string box;
  append_thousandths(&box, page.width * POINTS_PER_INCH);
  box += ' ';
  append_thousandths(&box, page.height * POINTS_PER_INCH);
  object("<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 " + box + " ] /Resources << >> /Contents 4 0 R >>");
  object("<< /Length " + std::to_string(stream.size()) + " /Filter /FlateDecode >>\nstream\n" + stream +
         "\nendstream");
  object(std::string("<< /Producer (penplot) /CreationDate (") + CREATION_DATE + ") >>");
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
