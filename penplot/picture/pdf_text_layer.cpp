/*
 * Builds the three pieces write_pdf needs for invisible, selectable text: the page's text
 * operators, the font dictionary and the map from codes to Unicode. All three rest on the same
 * single-byte codes: the operators write the texts' bytes unchanged, while the font's widths and
 * the map each cover codes 0 to 255. The operators come first, since write_pdf adds the font and
 * map objects only when they are not empty.
 */
#include "penplot/picture/pdf_text_layer.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "penplot/picture/fixed_point.h"
#include "penplot/picture/page_text.h"
#include "penplot/picture/svg_text_layer.h"

namespace penplot {
namespace {

// A PDF literal string of the bytes: what would end or escape it escaped,
// and anything outside printable ASCII as octal, so that the page's
// operators stay plain text.
void append_string(std::string& out, const std::string& text) {
  out += '(';
  for (unsigned char code : text) {
    if (code == '(' || code == ')' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code < 0x20 || code > 0x7E) {
      // Always three octal digits, so that a digit following in the text is not read as part of
      // the escape: byte 0x81 becomes \201.
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", code);
      out += octal;
    } else {
      out += static_cast<char>(code);
    }
  }
  out += ')';
}

void append_hex4(std::string& out, unsigned value) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", value);
  out += hex;
}

}  // namespace

std::string pdf_text_operators(const Drawing& drawing, const Page& page, double unit) {
  const std::vector<PageText> texts = page_texts(drawing, page);
  if (texts.empty()) return "";
  std::string out = "BT 3 Tr\n";
  for (const PageText& t : texts) {
    const double size = t.size / TEXT_LAYER_CAP_HEIGHT / unit;
    // The width the font itself would give, in page units: 10 characters at size 20 take 120, so
    // cells 90 wide give a Tz of 75.
    const double natural = static_cast<double>(t.text.size()) * PDF_TEXT_ADVANCE / 1000.0 * size;
    const double radians = t.angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    out += PDF_TEXT_FONT;
    out += ' ';
    append_thousandths(&out, size);
    out += " Tf ";
    // Stretched or squeezed to the cells' width.
    append_thousandths(&out, natural > 0 ? t.width / unit / natural * 100 : 100);
    out += " Tz ";
    // Rotation, then the baseline's start. Tm replaces the matrix rather than adding to it, so no
    // text depends on the one before.
    for (double v : {c, s, -s, c, t.x / unit, t.y / unit}) {
      append_thousandths(&out, v);
      out += ' ';
    }
    out += "Tm ";
    append_string(out, t.text);
    out += " Tj\n";
  }
  out += "ET\n";
  return out;
}

std::string pdf_text_font(int to_unicode) {
  std::string widths;
  for (int code = 0; code < 256; ++code) widths += (code % 16 == 0 ? "\n" : " ") + std::to_string(PDF_TEXT_ADVANCE);
  return "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /FirstChar 0 /LastChar 255 /Widths [" + widths +
         " ] /ToUnicode " + std::to_string(to_unicode) + " 0 R >>";
}

std::string pdf_text_cmap() {
  std::string out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  // A block holds at most 100 codes.
  for (int first = 0; first < 256; first += 100) {
    // Blocks of 100, 100 and 56 codes; each count must match the lines that follow it.
    const int end = first + 100 < 256 ? first + 100 : 256;
    out += std::to_string(end - first) + " beginbfchar\n";
    for (int code = first; code < end; ++code) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X> <", code);
      out += hex;
      append_hex4(out, static_cast<unsigned>(text_character(static_cast<unsigned char>(code))));
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

}  // namespace penplot
