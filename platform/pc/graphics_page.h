// The 640 x 200 one-bit graphics page (the PC's mode 6). The chart program's
// screen back end draws into it; a presenter only shows it. Besides the pixels
// the page remembers where each character glyph was drawn, so that a presenter
// that cannot show the pixels legibly (braille) can lay the texts over them.
//
// A page may also be drawn with pens: beside the bits a small plane keeps the
// pen each pixel was last drawn in, and the page holds the colour of each
// pen. The bits stay what they are without it; pen 0 is the page's one
// colour, and a page that was given no colours is shown as it always was.
#pragma once
#include <cstdint>

namespace platform {

struct GlyphMark {
  int16_t x;  // pixel column of the glyph's left edge
  int16_t y;  // pixel row of the glyph's top row
  uint8_t ch;
  uint8_t pen;  // the pen it was drawn in, 0 on a page without colours
};

struct PageRgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const PageRgb&) const = default;
};

struct GraphicsPage {
  static constexpr int WIDTH = 640;
  static constexpr int HEIGHT = 200;
  static constexpr int BYTES_PER_ROW = WIDTH / 8;
  static constexpr int MAX_GLYPH_MARKS = 4096;
  // Pens 0 to 15, a nibble a pixel.
  static constexpr int PEN_COUNT = 16;
  // Pen 0: the white of the page without colours.
  static constexpr PageRgb PAGE_WHITE{255, 255, 255};

  // Row-major, the leftmost pixel of a byte in its most significant bit.
  uint8_t bits[HEIGHT][BYTES_PER_ROW];
  GlyphMark marks[MAX_GLYPH_MARKS];
  int mark_count;
  // The pen of each pixel, the even pixel in the low nibble; read only
  // where the pixel is lit and the page has colours.
  uint8_t pens[HEIGHT][WIDTH / 2];
  // The colour of each pen, pen 0 the page's white.
  PageRgb palette[PEN_COUNT];
  bool has_colours;

  GraphicsPage() { clear(); }

  // A blank page without colours.
  void clear() {
    for (auto& row : bits)
      for (auto& b : row) b = 0;
    for (auto& row : pens)
      for (auto& p : row) p = 0;
    for (auto& c : palette) c = PAGE_WHITE;
    has_colours = false;
    mark_count = 0;
  }
  // From now on the page is shown in colours: pen n in colours[n - 1].
  void set_colours(const PageRgb* colours, int count) {
    for (int n = 1; n < PEN_COUNT; ++n) palette[n] = n - 1 < count ? colours[n - 1] : PAGE_WHITE;
    has_colours = true;
  }
  bool inside(int x, int y) const { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }
  bool get(int x, int y) const {
    return inside(x, y) && (bits[y][x >> 3] & (0x80 >> (x & 7))) != 0;
  }
  // Pixels outside the page are dropped.
  void set(int x, int y) {
    if (inside(x, y)) bits[y][x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
  // The pixel lit in pen (0 to 15).
  void set(int x, int y, int pen) {
    if (!inside(x, y)) return;
    bits[y][x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    uint8_t& two = pens[y][x >> 1];
    const int shift = (x & 1) * 4;
    two = static_cast<uint8_t>((two & ~(0x0F << shift)) | (pen & 0x0F) << shift);
  }
  // The pen of pixel (x, y), 0 outside the page.
  int pen_at(int x, int y) const { return inside(x, y) ? (pens[y][x >> 1] >> ((x & 1) * 4)) & 0x0F : 0; }
  // The colour pixel (x, y) is shown in when it is lit.
  PageRgb colour_at(int x, int y) const { return has_colours ? palette[pen_at(x, y)] : PAGE_WHITE; }
  void mark_glyph(int x, int y, uint8_t ch, int pen = 0) {
    if (mark_count < MAX_GLYPH_MARKS)
      marks[mark_count++] = GlyphMark{static_cast<int16_t>(x), static_cast<int16_t>(y), ch,
                                      static_cast<uint8_t>(pen & 0x0F)};
  }
  int lit_count() const {
    int n = 0;
    for (auto& row : bits)
      for (auto b : row) n += __builtin_popcount(b);
    return n;
  }
};

}  // namespace platform
