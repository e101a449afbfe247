/*
 * Turns the page's texts into one SVG group, appended piece by piece to the caller's string. Each
 * text gets its place, size, stretched width and any rotation as attributes, and its character
 * codes then follow as escaped UTF-8.
 */
#include "penplot/picture/svg_text_layer.h"

#include "penplot/picture/fixed_point.h"
#include "penplot/picture/page_text.h"
#include "platform/pc/cp437.h"

namespace penplot {
namespace {

// Escapes only what element content needs; a double quote passes unchanged, so the result does not
// suit an attribute value.
void append_escaped(std::string& out, const std::string& text) {
  for (unsigned char code : text) {
    const char32_t ch = text_character(code);
    switch (ch) {
      case U'&': out += "&amp;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      default: platform::append_utf8(out, ch);
    }
  }
}

}  // namespace

void append_svg_text_layer(const Drawing& drawing, const Page& page, double height, std::string* svg) {
  const std::vector<PageText> texts = page_texts(drawing, page);
  if (texts.empty()) return;
  std::string& out = *svg;
  // Spaces inside a text keep their cells.
  out += "<g fill=\"#000\" fill-opacity=\"0\" font-family=\"monospace\" xml:space=\"preserve\">\n";
  for (const PageText& t : texts) {
    const double y = height - t.y;  // SVG's y runs down from the page's top
    out += "<text x=\"";
    append_thousandths(&out, t.x);
    out += "\" y=\"";
    append_thousandths(&out, y);
    out += "\" font-size=\"";
    // A size of 7 gives a font-size of 10, whose capitals are again about 7 high.
    append_thousandths(&out, t.size / TEXT_LAYER_CAP_HEIGHT);
    out += "\" textLength=\"";
    append_thousandths(&out, t.width);
    out += "\" lengthAdjust=\"spacingAndGlyphs\"";
    if (t.angle != 0) {
      // Counter-clockwise on the page is clockwise in SVG's downward y.
      out += " transform=\"rotate(";
      append_thousandths(&out, -t.angle);
      out += ' ';
      // The centre of the turn is the text's own point; without it SVG would rotate about the
      // origin.
      append_thousandths(&out, t.x);
      out += ' ';
      append_thousandths(&out, y);
      out += ")\"";
    }
    out += '>';
    append_escaped(out, t.text);
    out += "</text>\n";
  }
  out += "</g>\n";
}

}  // namespace penplot
