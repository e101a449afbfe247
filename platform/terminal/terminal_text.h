// Showing the 80 x 25 text page in a curses terminal: code-page-437 glyphs as
// Unicode (or, where the locale is not UTF-8, as the terminal's own line
// drawing and ASCII), the PC's attributes as fixed colours, the cursor at its cell or
// hidden. Only the cells that changed since the last paint are written.
// Also the notice shown instead when the terminal is too small for the page.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/text_screen.h"

namespace platform {

// The look of one PC attribute on a terminal with the given number of
// colours: curses colour numbers for the foreground and background, and
// whether bold stands in for the bright half of the palette (terminals of 8
// colours) or reverse video for a background (terminals without colour).
struct CellLook {
  short fg = 7;
  short bg = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};
CellLook look_of_attr(uint8_t attr, int colors);

// The code's stand-in on a terminal without UTF-8: itself in ASCII, a
// line-drawing character (the letter of the VT100 set, as in the terminfo
// acsc string: 'q' a horizontal line, 'x' a vertical one, ...) marked by
// line_drawing, or '?' for a glyph that has neither.
struct NarrowGlyph {
  char ch;
  bool line_drawing;
};
NarrowGlyph narrow_glyph_of(uint8_t code);
// The ASCII stand-in of a line-drawing letter, for text written outside
// curses: '-' and '|' for the lines, '+' for corners, tees and crossings,
// '#' for the rest (blocks, shades, signs).
char ascii_of_line_drawing(char acs);

// The lines of the notice for a terminal of rows x cols, each at most cols
// characters long, the words kept whole where they fit.
// The program's name begins the notice.
std::vector<std::string> too_small_lines(const std::string& program, int rows, int cols);

class TextPainter {
 public:
  // After curses has started: sets up the colours. In a locale that is not
  // UTF-8 the glyphs are the terminal's line-drawing characters and ASCII.
  void start(bool utf8 = true);

  // Forgets what the terminal shows, so that the next paint writes every
  // cell (after a resize, the graphics page or the notice).
  void invalidate() { valid_ = false; }

  // Brings the terminal up to the page: changed cells, then the cursor.
  void paint(const TextScreen& screen);

  // Clears the terminal and shows the too-small notice in its middle.
  void paint_too_small(const std::string& program, int rows, int cols);

  // Blanks the whole terminal in the page's black and hides the cursor, as
  // the backdrop of the graphics page.
  void blank();

 private:
  void erase_all();
  void set_cursor_visible(bool visible);
  int pair_for(short fg, short bg);
  void put_cell(int row, int col, Cell cell);

  Cell shown_[SCREEN_ROWS][SCREEN_COLS];
  bool valid_ = false;
  int cursor_visibility_ = -1;  // as last set with curs_set, -1 unknown
  int colors_ = 0;
  bool utf8_ = true;
  std::vector<std::pair<int, int>> pairs_;  // (fg * 256 + bg, pair number)
  int next_pair_ = 1;
};

}  // namespace platform
