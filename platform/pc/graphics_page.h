// The 640 x 200 one-bit graphics page (the PC's mode 6). The chart program's
// screen back end draws into it; a presenter only shows it. Besides the pixels
// the page remembers where each character glyph was drawn, so that a presenter
// that cannot show the pixels legibly (braille) can lay the texts over them.
#pragma once
#include <cstdint>

namespace platform {

struct GlyphMark {
  int16_t x;  // pixel column of the glyph's left edge
  int16_t y;  // pixel row of the glyph's top row
  uint8_t ch;
};

struct GraphicsPage {
  static constexpr int WIDTH = 640;
  static constexpr int HEIGHT = 200;
  static constexpr int BYTES_PER_ROW = WIDTH / 8;
  static constexpr int MAX_GLYPH_MARKS = 4096;

  // Row-major, the leftmost pixel of a byte in its most significant bit.
  uint8_t bits[HEIGHT][BYTES_PER_ROW];
  GlyphMark marks[MAX_GLYPH_MARKS];
  int mark_count;

  GraphicsPage() { clear(); }

  void clear() {
    for (auto& row : bits)
      for (auto& b : row) b = 0;
    mark_count = 0;
  }
  bool inside(int x, int y) const { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }
  bool get(int x, int y) const {
    return inside(x, y) && (bits[y][x >> 3] & (0x80 >> (x & 7))) != 0;
  }
  // Pixels outside the page are dropped.
  void set(int x, int y) {
    if (inside(x, y)) bits[y][x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
  void mark_glyph(int x, int y, uint8_t ch) {
    if (mark_count < MAX_GLYPH_MARKS)
      marks[mark_count++] = GlyphMark{static_cast<int16_t>(x), static_cast<int16_t>(y), ch};
  }
  int lit_count() const {
    int n = 0;
    for (auto& row : bits)
      for (auto b : row) n += __builtin_popcount(b);
    return n;
  }
};

}  // namespace platform
