#include "penplot/picture/page_text.h"

#include <cmath>
#include <numbers>

#include "penplot/picture/vector_path.h"
#include "platform/pc/cp437.h"

namespace penplot {
namespace {

bool blank(unsigned char code) { return code == ' ' || code == 0 || code == 0xFF; }

}  // namespace

char32_t text_character(unsigned char code) { return blank(code) ? U' ' : platform::cp437_to_unicode(code); }

std::vector<PageText> page_texts(const Drawing& drawing, const Page& page) {
  std::vector<PageText> texts;
  texts.reserve(drawing.texts().size());
  for (const DrawnText& t : drawing.texts()) {
    const std::string& s = t.text;
    std::size_t first = 0, end = s.size();
    while (first < end && blank(static_cast<unsigned char>(s[first]))) ++first;
    while (end > first && blank(static_cast<unsigned char>(s[end - 1]))) --end;
    // Only a text a reader could lay out: some character not blank, a
    // height above 0 (a plot file's texts have one).
    if (first == end || !(t.height > 0) || !std::isfinite(t.width) || !std::isfinite(t.angle)) continue;
    const double cell = t.width / static_cast<double>(s.size());
    const double radians = t.angle * std::numbers::pi / 180.0;
    // The leading blanks' cells along the baseline.
    const double lead = cell * static_cast<double>(first);
    const Point p = page.place({t.origin.x + lead * std::cos(radians), t.origin.y + lead * std::sin(radians)});
    PageText placed;
    placed.x = p.x * POINTS_PER_INCH;
    placed.y = p.y * POINTS_PER_INCH;
    placed.size = t.height * page.scale * POINTS_PER_INCH;
    // A turned page turns its texts with it.
    placed.angle = t.angle + (page.rotated ? 90 : 0);
    placed.width = cell * static_cast<double>(end - first) * page.scale * POINTS_PER_INCH;
    placed.text = s.substr(first, end - first);
    texts.push_back(std::move(placed));
  }
  return texts;
}

}  // namespace penplot
