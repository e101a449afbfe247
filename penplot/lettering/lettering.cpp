#include "penplot/lettering/lettering.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace penplot {
namespace {

const GlyphShape& missing_box() {
  static const GlyphShape box = [] {
    GlyphShape s;
    const double l = MISSING_BOX[0] * CELL_WIDTH, b = MISSING_BOX[1] * CELL_WIDTH;
    const double r = MISSING_BOX[2] * CELL_WIDTH, t = MISSING_BOX[3] * CELL_WIDTH;
    s.add_stroke({{l, b}, {r, b}, {r, t}, {l, t}, {l, b}});
    s.set_room_from_ink(CELL_WIDTH);
    return s;
  }();
  return box;
}

}  // namespace

int letter_text(LetteringFont& font, const PlotCommand& text, Drawing* drawing, LetterSpacing spacing) {
  const double scale = text.height() / FONT_CAP_HEIGHT;  // inches a font unit
  const double radians = text.angle() * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  // (u, v): inches along the baseline and up from it.
  auto place = [&](double u, double v) { return Point{text.x + u * c - v * s, text.y + u * s + v * c}; };
  // The shape with its room's left edge at u, its width times narrow.
  auto draw = [&](const GlyphShape& g, double u, double narrow) {
    for (const std::vector<Point>& stroke : g.strokes)
      for (std::size_t i = 0; i < stroke.size(); ++i) {
        Point p = place(u + (stroke[i].x - g.left) * scale * narrow, stroke[i].y * scale);
        if (i == 0)
          drawing->begin(p);
        else
          drawing->extend(p);
      }
  };

  int missing = 0;
  std::vector<const GlyphShape*> shapes;
  shapes.reserve(text.text().size());
  for (unsigned char code : text.text()) {
    const GlyphShape* g = font.shape(code);
    if (g == nullptr) {
      ++missing;
      g = &missing_box();
    }
    shapes.push_back(g);
  }

  const double cell = text.height();
  for (std::size_t first = 0; first < shapes.size();) {
    if (shapes[first]->fills_cell) {
      draw(*shapes[first], first * cell, 1);
      ++first;
      continue;
    }
    // A run of letters between the cell drawings, spaced within its cells.
    std::size_t end = first;
    double letters = 0;
    for (; end < shapes.size() && !shapes[end]->fills_cell; ++end) letters += (shapes[end]->right - shapes[end]->left) * scale;
    const double count = static_cast<double>(end - first), room = count * cell;
    // Letters that are single upright strokes have no width at all. A
    // script's letters join, so what is left stands before and after them.
    double gap = (room - letters) / count, narrow = 1, lead = gap / 2;
    if (font.joins_letters()) {
      gap = 0;
      if (letters > room) narrow = room / letters;
      lead = (room - narrow * letters) / 2;
    } else if (spacing == LetterSpacing::PROPORTIONAL) {
      // A space is its own gap; only two inked letters get one between them.
      auto inked = [&](std::size_t k) { return !shapes[k]->strokes.empty(); };
      gap = PROPORTIONAL_GAP * cell;
      double gaps = 0;
      for (std::size_t k = first; k + 1 < end; ++k)
        if (inked(k) && inked(k + 1)) gaps += gap;
      if (letters + gaps > room) narrow = room / (letters + gaps);
      double u = first * cell + (room - narrow * (letters + gaps)) / 2;
      for (std::size_t k = first; k < end; ++k) {
        draw(*shapes[k], u, narrow);
        u += (shapes[k]->right - shapes[k]->left) * scale * narrow;
        if (k + 1 < end && inked(k) && inked(k + 1)) u += gap * narrow;
      }
      first = end;
      continue;
    } else if (gap < LETTER_GAP_MIN * cell && letters > 0) {
      gap = LETTER_GAP_MIN * cell;
      narrow = (room - count * gap) / letters;
      lead = gap / 2;
    }
    double u = first * cell + lead;
    for (std::size_t k = first; k < end; ++k) {
      draw(*shapes[k], u, narrow);
      u += (shapes[k]->right - shapes[k]->left) * scale * narrow + gap;
    }
    first = end;
  }
  // A blank text (a space cleared in a legend) has nothing to find.
  if (text.text().find_first_not_of(std::string_view(" \0\xff", 3)) != std::string::npos)
    drawing->add_text(
        {{text.x, text.y}, text.height(), text.angle(), cell * static_cast<double>(shapes.size()), text.text()});
  return missing;
}

}  // namespace penplot
