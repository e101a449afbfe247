#include "platform/page/page_braille.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/pc/cp437.h"

namespace platform {

namespace {

constexpr char32_t BRAILLE_BLANK = 0x2800;
constexpr int GLYPH_SIZE = 8;
constexpr int MAX_GLYPH_STEP = 12;  // pixels between glyphs of one text

// The dot numbering of the braille block: dots 1-3 and 7 down the left
// column, 4-6 and 8 down the right.
constexpr uint8_t DOT_BIT[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

bool blank(uint8_t ch) { return ch == 0 || ch == ' '; }

// A blank between two characters of a text is a real space, so that the
// text copied from the terminal reads as it was drawn; blanks before and
// after a text leave the dots under them.
void put_text(BrailleGrid& grid, int col, int row, const GlyphMark& mark, bool inside) {
  if (blank(mark.ch) && !inside) return;
  if (col < 0 || col >= grid.cols || row < 0 || row >= grid.rows) return;
  grid.at(col, row) = blank(mark.ch) ? U' ' : cp437_to_unicode(mark.ch);
  if (!grid.pens.empty()) grid.pens[size_t(row) * grid.cols + col] = mark.pen;
}

// The page pixels [begin, end) under dot t of `target` along an axis of
// `source` pixels, as scale_bitmap takes them.
int first_under(int t, int source, int target) { return static_cast<int>(int64_t(t) * source / target); }
int end_under(int t, int source, int target) {
  return std::max(first_under(t, source, target) + 1, static_cast<int>(int64_t(t + 1) * source / target));
}

// The pen of most of the values counted, ties to the later pen; -1 for none.
int most_counted(const std::array<int, GraphicsPage::PEN_COUNT>& count) {
  int most = -1;
  for (int pen = 0; pen < GraphicsPage::PEN_COUNT; ++pen)
    if (count[size_t(pen)] > 0 && (most < 0 || count[size_t(pen)] >= count[size_t(most)])) most = pen;
  return most;
}

// Each cell's pen from the lit pixels of `pixels` (the page without its
// glyphs) under its dots.
void take_pens(BrailleGrid& grid, const GraphicsPage& page, const Bitmap& pixels, int dots_width,
               int dots_height) {
  grid.pens.assign(grid.cells.size(), 0);
  std::array<int, GraphicsPage::PEN_COUNT> under{}, dots{};
  for (int row = 0; row < grid.rows; ++row)
    for (int col = 0; col < grid.cols; ++col) {
      dots.fill(0);
      for (int dy = row * 4; dy < std::min(dots_height, row * 4 + 4); ++dy)
        for (int dx = col * 2; dx < std::min(dots_width, col * 2 + 2); ++dx) {
          under.fill(0);
          const int y0 = first_under(dy, GraphicsPage::HEIGHT, dots_height);
          const int y1 = std::min(GraphicsPage::HEIGHT, end_under(dy, GraphicsPage::HEIGHT, dots_height));
          const int x0 = first_under(dx, GraphicsPage::WIDTH, dots_width);
          const int x1 = std::min(GraphicsPage::WIDTH, end_under(dx, GraphicsPage::WIDTH, dots_width));
          for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
              if (pixels.get(x, y)) ++under[size_t(page.pen_at(x, y))];
          if (int pen = most_counted(under); pen >= 0) ++dots[size_t(pen)];
        }
      if (int pen = most_counted(dots); pen >= 0) grid.pens[size_t(row) * grid.cols + col] = static_cast<uint8_t>(pen);
    }
}

// Where a run of n characters centred at cell coordinate centre starts, kept
// inside 0 to limit when it fits.
int run_start(double centre, int n, int limit) {
  int start = static_cast<int>(std::lround(centre - n / 2.0));
  return std::clamp(start, 0, std::max(0, limit - n));
}

}  // namespace

BrailleGrid braille_cells(const Bitmap& dots) {
  BrailleGrid g;
  g.cols = (dots.width + 1) / 2;
  g.rows = (dots.height + 3) / 4;
  g.cells.assign(size_t(g.cols) * g.rows, BRAILLE_BLANK);
  for (int y = 0; y < dots.height; ++y)
    for (int x = 0; x < dots.width; ++x)
      if (dots.get(x, y)) g.at(x / 2, y / 4) |= DOT_BIT[y % 4][x % 2];
  return g;
}

void overlay_marks(BrailleGrid& grid, const GraphicsPage& page, int dots_width, int dots_height) {
  if (dots_width <= 0 || dots_height <= 0) return;
  const double col_per_pixel = dots_width / (2.0 * GraphicsPage::WIDTH);
  const double row_per_pixel = dots_height / (4.0 * GraphicsPage::HEIGHT);
  const int n = std::clamp(page.mark_count, 0, GraphicsPage::MAX_GLYPH_MARKS);
  const GlyphMark* m = page.marks;

  int i = 0;
  while (i < n) {
    // Gather the run of glyphs that belong to one text.
    int j = i + 1;
    bool upright = false;
    for (; j < n; ++j) {
      const GlyphMark& p = m[j - 1];
      const GlyphMark& c = m[j];
      bool across = c.y == p.y && c.x > p.x && c.x - p.x <= MAX_GLYPH_STEP;
      bool up = c.x == p.x && c.y < p.y && p.y - c.y <= MAX_GLYPH_STEP;
      if (j == i + 1 && !across && up) upright = true;
      if (upright ? !up : !across) break;
    }
    const int len = j - i;
    int first = i, last = j - 1;  // the text's first and last characters that are not blank
    while (first <= last && blank(m[first].ch)) ++first;
    while (last >= first && blank(m[last].ch)) --last;
    auto inside = [&](int mark) { return mark > first && mark < last; };
    if (!upright) {
      double centre_x = (m[i].x + m[j - 1].x + GLYPH_SIZE) / 2.0;
      int row = static_cast<int>(std::floor((m[i].y + GLYPH_SIZE / 2) * row_per_pixel));
      int start = run_start(centre_x * col_per_pixel, len, grid.cols);
      for (int k = 0; k < len; ++k) put_text(grid, start + k, row, m[i + k], inside(i + k));
    } else {
      // Upright text is drawn from its last character up to its first.
      double centre_y = (m[j - 1].y + m[i].y + GLYPH_SIZE) / 2.0;
      int col = static_cast<int>(std::floor((m[i].x + GLYPH_SIZE / 2) * col_per_pixel));
      int top = run_start(centre_y * row_per_pixel, len, grid.rows);
      for (int k = 0; k < len; ++k) put_text(grid, col, top + k, m[j - 1 - k], inside(j - 1 - k));
    }
    i = j;
  }
}

BrailleGrid braille_page(const GraphicsPage& page, int dots_width, int dots_height) {
  Bitmap pixels = bitmap_of_page(page);
  const int n = std::clamp(page.mark_count, 0, GraphicsPage::MAX_GLYPH_MARKS);
  for (int i = 0; i < n; ++i) {
    const GlyphMark& m = page.marks[i];
    if (m.ch == 0) continue;  // draws nothing
    for (int y = std::max(0, int(m.y)); y < std::min(GraphicsPage::HEIGHT, m.y + GLYPH_SIZE); ++y)
      for (int x = std::max(0, int(m.x)); x < std::min(GraphicsPage::WIDTH, m.x + GLYPH_SIZE); ++x)
        pixels.row(y)[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
  }
  BrailleGrid grid = braille_cells(scale_bitmap(pixels, dots_width, dots_height));
  if (page.has_colours) take_pens(grid, page, pixels, dots_width, dots_height);
  overlay_marks(grid, page, dots_width, dots_height);
  return grid;
}

}  // namespace platform
