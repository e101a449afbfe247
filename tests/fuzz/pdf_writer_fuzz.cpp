// penplot's PDF writer on an arbitrary drawing and page: the input is the
// page's two sides (a fraction of four bytes and a power of ten from a
// fifth, a thousandth of an inch up to 10^8 inches), then points of nine
// bytes (a flag, whose low bit starts a polyline, and x and y in
// thousandths of an inch); a flag's second bit also puts a text there, its
// eight bytes those of x and y, the flag's high bits its height and angle.
// A document it writes must be whole, as a reader walks it: its header,
// every xref entry at its object, startxref at the table, the stream's
// length, a page box within 14,400 units and the stream inflating to one
// operator a point and a shown string, closed, for every text not blank. One it refuses must be a page
// larger than any reader takes, with nothing written.
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "penplot/picture/pdf_writer.h"

namespace {

uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

double side(const uint8_t* p) { return 0.001 + u32(p) / 4294967295.0 * std::pow(10.0, p[4] % 12 - 3); }

void check(bool ok) {
  if (!ok) std::abort();
}

std::size_t number_at(const std::string& s, std::size_t at) { return std::strtoull(s.c_str() + at, nullptr, 10); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  penplot::Page page;
  page.width = side(data);
  page.height = side(data + 5);
  penplot::Drawing drawing;
  std::size_t operators = 0, texts = 0;
  for (std::size_t at = 10; at + 9 <= size; at += 9) {
    const penplot::Point p{static_cast<int32_t>(u32(data + at + 1)) / 1000.0,
                           static_cast<int32_t>(u32(data + at + 5)) / 1000.0};
    if ((data[at] & 1) || drawing.polylines() == 0) {
      drawing.begin(p);
    } else {
      drawing.extend(p);
    }
    if (data[at] & 2) {
      const std::string text(reinterpret_cast<const char*>(data + at + 1), 8);
      const double height = 0.01 * (1 + (data[at] >> 2 & 7) * 10);
      drawing.add_text({p, height, (data[at] >> 5) * 45.0, 8 * height, text});
      if (text.find_first_not_of(std::string(" \0\xff", 3)) != std::string::npos) ++texts;
    }
  }
  for (std::size_t i = 0; i < drawing.polylines(); ++i) {
    const std::size_t points = drawing.start(i + 1) - drawing.start(i);
    operators += points == 1 ? 2 : points;  // a dot is a stroke of no length
  }

  std::string pdf = "before", error;
  const double longest = std::max(page.width, page.height) * 72;
  if (!penplot::write_pdf(drawing, page, {}, &pdf, &error)) {
    check(pdf == "before" && !error.empty());
    check(longest > penplot::PDF_MAX_UNITS * penplot::PDF_MAX_USER_UNIT * 0.999);
    return 0;
  }
  check(pdf.compare(0, 6, "before") == 0);
  pdf.erase(0, 6);
  check(pdf.rfind(longest > penplot::PDF_MAX_UNITS ? "%PDF-1.6\n" : "%PDF-1.4\n", 0) == 0);
  check(pdf.size() > 6 && pdf.compare(pdf.size() - 6, 6, "%%EOF\n") == 0);

  // The page's box, within what PDF 1.4 readers take.
  const std::size_t box = pdf.find("/MediaBox [ 0 0 ");
  check(box != std::string::npos);
  char* end = nullptr;
  const double w = std::strtod(pdf.c_str() + box + 16, &end);
  const double h = std::strtod(end, nullptr);
  check(w > 0 && h > 0 && w <= penplot::PDF_MAX_UNITS && h <= penplot::PDF_MAX_UNITS);

  // The stream, its length, and what it inflates to.
  const std::size_t length_at = pdf.find("/Length ");
  check(length_at != std::string::npos);
  const std::size_t length = number_at(pdf, length_at + 8);
  const std::size_t stream = pdf.find(">>\nstream\n", length_at);
  check(stream != std::string::npos);
  const std::size_t start = stream + 10;
  check(start + length <= pdf.size() && pdf.compare(start + length, 10, "\nendstream") == 0);
  std::string content(64 + operators * 64 + texts * 256, '\0');
  uLongf inflated = static_cast<uLongf>(content.size());
  check(uncompress(reinterpret_cast<Bytef*>(content.data()), &inflated,
                   reinterpret_cast<const Bytef*>(pdf.data() + start), static_cast<uLong>(length)) == Z_OK);
  content.resize(inflated);
  std::size_t moves_and_lines = 0;
  for (std::size_t at = content.find('\n'); at != std::string::npos; at = content.find('\n', at + 1))
    if (at >= 2 && content[at - 2] == ' ' && (content[at - 1] == 'm' || content[at - 1] == 'l')) ++moves_and_lines;
  check(moves_and_lines == operators);
  // Each text a string that ends where its operator follows, nothing
  // unescaped inside it.
  std::size_t shown = 0;
  for (std::size_t at = content.find(" Tm ("); at != std::string::npos; at = content.find(" Tm (", at + 1)) {
    std::size_t k = at + 5;
    while (k < content.size() && content[k] != ')') {
      check(content[k] != '(' && content[k] >= 0x20 && content[k] <= 0x7E);
      k += content[k] == '\\' ? 2 : 1;
    }
    check(content.compare(k, 5, ") Tj\n") == 0);
    ++shown;
  }
  check(shown == texts);

  // The cross-reference table, as a reader finds the objects.
  const std::size_t startxref = pdf.rfind("startxref\n");
  check(startxref != std::string::npos);
  const std::size_t xref = number_at(pdf, startxref + 10);
  const int objects = texts > 0 ? 7 : 5;  // the text layer's font and its map
  check(xref < pdf.size() && pdf.compare(xref, 9, "xref\n0 " + std::to_string(objects + 1) + "\n") == 0);
  for (int object = 1; object <= objects; ++object) {
    const std::size_t entry = xref + 9 + 20 * static_cast<std::size_t>(object);
    check(entry + 20 <= pdf.size());
    const std::size_t offset = number_at(pdf, entry);
    const std::string head = std::to_string(object) + " 0 obj\n";
    check(offset < pdf.size() && pdf.compare(offset, head.size(), head) == 0);
  }
  return 0;
}
