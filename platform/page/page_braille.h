// The page as Unicode braille: each character cell shows 2 x 4 dots. The
// 8 x 8 texts of a chart do not survive that reduction, so the glyphs the
// page remembers are laid over the dots as real characters.
#pragma once
#include <vector>

#include "platform/pc/graphics_page.h"
#include "platform/page/page_fit.h"

namespace platform {

struct BrailleGrid {
  int cols = 0;
  int rows = 0;
  std::vector<char32_t> cells;  // row by row; braille (U+2800 + dots), a text character or a space
  // The pen of each cell, row by row, on a page with colours; else empty.
  std::vector<uint8_t> pens;

  char32_t at(int col, int row) const { return cells[size_t(row) * cols + col]; }
  char32_t& at(int col, int row) { return cells[size_t(row) * cols + col]; }
};

// One braille cell for every 2 x 4 dots of dots (partial cells at the right
// and bottom edges keep their missing dots dark).
BrailleGrid braille_cells(const Bitmap& dots);

// Lays the glyphs marked on page over grid, which shows the page scaled to
// dots_width x dots_height dots. Consecutive glyphs of one text (same row
// and a small step right, or same column and a small step up for upright
// text) stay together, one character a cell, centred on where the text was
// drawn, since a reduced page has room for fewer characters than it shows.
// Blanks between the characters of a text are spaces; those before and
// after it leave the dots under them visible.
void overlay_marks(BrailleGrid& grid, const GraphicsPage& page, int dots_width, int dots_height);

// The page as braille in dots_width x dots_height dots with its texts laid
// over as characters. The pixels under the glyphs are left out of the dots:
// reduced, a glyph would only smear the cells around its characters.
// On a page with colours each cell also has its pen: a text character the
// pen it was drawn in, dots the pen of most of them (each dot the pen of
// most of the lit pixels under it; ties go to the later pen, a set over the
// frame).
BrailleGrid braille_page(const GraphicsPage& page, int dots_width, int dots_height);

}  // namespace platform
