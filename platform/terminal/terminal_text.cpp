#include "platform/terminal/terminal_text.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <cstdio>
#include <cwchar>

#include "platform/pc/cp437.h"

namespace platform {

namespace {

// The PC numbers its colours blue = 1, green = 2, red = 4; curses (ANSI)
// numbers them red = 1, green = 2, blue = 4.
short ansi_of_pc(int pc) { return static_cast<short>(((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2)); }

// What each code looks like on this terminal: its glyph where the locale
// can show it in one cell, else a stand-in that keeps the layout.
wchar_t glyph_of(uint8_t code) {
  static wchar_t table[256];
  static bool ready = false;
  if (!ready) {
    for (int c = 0; c < 256; ++c) {
      auto u = static_cast<wchar_t>(cp437_to_unicode(static_cast<uint8_t>(c)));
      table[c] = wcwidth(u) == 1 ? u : L'?';
    }
    ready = true;
  }
  return table[code];
}

// The code-page-437 lines and blocks, corners and tees, single and double
// alike, as the VT100 line-drawing letters.
struct LineGlyph {
  uint8_t code;
  char acs;
};
constexpr LineGlyph LINE_GLYPHS[] = {
    {0xB3, 'x'}, {0xBA, 'x'}, {0xC4, 'q'}, {0xCD, 'q'},
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB7, 'k'}, {0xB8, 'k'},
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD3, 'm'}, {0xD4, 'm'},
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'},
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD7, 'n'}, {0xD8, 'n'},
    {0xDB, '0'}, {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'},
    {0xF8, 'f'}, {0xF1, 'g'}, {0xF3, 'y'}, {0xF2, 'z'},
    {0xE3, '{'}, {0x9C, '}'}, {0xFE, '~'}, {0xF9, '~'}, {0xFA, '~'},
    {0x04, '`'}, {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','},
};

// The sizes ("80 x 25") are not broken across lines: their blanks are
// held as \x01 until the words are laid out.
const char kTooSmall[] =
    "%s needs a terminal of at least 80\x01x\x01" "25; this one is %d\x01x\x01%d. "
    "Enlarge it or press Ctrl-C to quit.";

}  // namespace

NarrowGlyph narrow_glyph_of(uint8_t code) {
  if (code >= 32 && code < 127) return {static_cast<char>(code), false};
  if (code == 0 || code == 255) return {' ', false};
  for (const LineGlyph& g : LINE_GLYPHS)
    if (g.code == code) return {g.acs, true};
  return {'?', false};
}

char ascii_of_line_drawing(char acs) {
  switch (acs) {
    case 'q': return '-';
    case 'x': return '|';
    case 'l': case 'k': case 'm': case 'j': case 't': case 'u': case 'w': case 'v': case 'n': return '+';
    default: return '#';
  }
}

CellLook look_of_attr(uint8_t attr, int colors) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;  // bit 7 is blink, which a terminal need not show
  CellLook look;
  if (colors >= 16) {
    look.fg = static_cast<short>(ansi_of_pc(fg & 7) + (fg & 8));
    look.bg = ansi_of_pc(bg);
  } else if (colors >= 8) {
    look.fg = ansi_of_pc(fg & 7);
    look.bg = ansi_of_pc(bg);
    look.bold = (fg & 8) != 0;
  } else {
    look.bold = (fg & 8) != 0;
    look.reverse = bg != 0;
  }
  return look;
}

std::vector<std::string> too_small_lines(const std::string& program, int rows, int cols) {
  char text[240];
  std::snprintf(text, sizeof text, kTooSmall, program.substr(0, 64).c_str(), cols, rows);
  size_t width = cols < 1 ? 1 : static_cast<size_t>(cols);
  std::vector<std::string> lines;
  std::string line;
  std::string rest = text;
  size_t pos = 0;
  while (pos < rest.size()) {
    size_t end = rest.find(' ', pos);
    if (end == std::string::npos) end = rest.size();
    std::string word = rest.substr(pos, end - pos);
    pos = end + 1;
    while (word.size() > width) {  // a word wider than the terminal is cut
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (line.empty())
      line = word;
    else if (line.size() + 1 + word.size() <= width)
      line += " " + word;
    else
      lines.push_back(line), line = word;
  }
  if (!line.empty()) lines.push_back(line);
  for (std::string& l : lines)
    for (char& ch : l)
      if (ch == '\x01') ch = ' ';
  return lines;
}

void TextPainter::start(bool utf8) {
  utf8_ = utf8;
  colors_ = 0;
  if (has_colors() && start_color() == OK) colors_ = COLORS;
  pairs_.clear();
  next_pair_ = 1;
  cursor_visibility_ = -1;
  valid_ = false;
}

int TextPainter::pair_for(short fg, short bg) {
  if (colors_ < 8) return 0;
  int key = fg * 256 + bg;
  for (const auto& p : pairs_)
    if (p.first == key) return p.second;
  if (next_pair_ >= COLOR_PAIRS) return pairs_.empty() ? 0 : pairs_.front().second;
  int pair = next_pair_++;
  init_pair(static_cast<short>(pair), fg, bg);
  pairs_.emplace_back(key, pair);
  return pair;
}

void TextPainter::put_cell(int row, int col, Cell cell) {
  CellLook look = look_of_attr(cell.attr, colors_);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.reverse) attrs |= A_REVERSE;
  const short pair = static_cast<short>(pair_for(look.fg, look.bg));
  if (!utf8_) {
    NarrowGlyph g = narrow_glyph_of(cell.ch);
    // acs_map holds what this terminal shows for each line-drawing letter,
    // or an ASCII stand-in where it has no such characters.
    chtype ch = g.line_drawing ? acs_map[static_cast<unsigned char>(g.ch)] : static_cast<chtype>(g.ch);
    mvwaddch(stdscr, row, col, ch | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
    return;
  }
  wchar_t text[2] = {glyph_of(cell.ch), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attrs, pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move past it)
  // although the glyph is placed.
  mvwadd_wch(stdscr, row, col, &cc);
}

void TextPainter::erase_all() {
  CellLook look = look_of_attr(0x07, colors_);
  wchar_t space[2] = {L' ', L'\0'};
  cchar_t cc;
  setcchar(&cc, space, look.bold ? A_BOLD : A_NORMAL, static_cast<short>(pair_for(look.fg, look.bg)),
           nullptr);
  wbkgrndset(stdscr, &cc);
  werase(stdscr);
}

void TextPainter::set_cursor_visible(bool visible) {
  int visibility = visible ? 1 : 0;
  if (visibility == cursor_visibility_) return;
  curs_set(visibility);
  cursor_visibility_ = visibility;
}

void TextPainter::blank() {
  erase_all();
  // The cursor, though hidden, goes to the top left: whoever draws over the
  // blank terminal behind curses' back relies on curses believing it there.
  wmove(stdscr, 0, 0);
  set_cursor_visible(false);
  valid_ = false;
  wrefresh(stdscr);
}

void TextPainter::paint(const TextScreen& screen) {
  if (!valid_) erase_all();
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    for (int c = 0; c < SCREEN_COLS; ++c) {
      Cell cell = screen.at(r, c);
      if (valid_ && cell == shown_[r][c]) continue;
      put_cell(r, c, cell);
      shown_[r][c] = cell;
    }
  }
  valid_ = true;
  set_cursor_visible(!screen.cursor_hidden());
  if (!screen.cursor_hidden()) wmove(stdscr, screen.cursor_row(), screen.cursor_col());
  wrefresh(stdscr);
}

void TextPainter::paint_too_small(const std::string& program, int rows, int cols) {
  erase_all();
  std::vector<std::string> lines = too_small_lines(program, rows, cols);
  int top = (rows - static_cast<int>(lines.size())) / 2;
  if (top < 0) top = 0;
  for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows; ++i) {
    int left = (cols - static_cast<int>(lines[i].size())) / 2;
    if (left < 0) left = 0;
    mvwaddnstr(stdscr, top + static_cast<int>(i), left, lines[i].c_str(), cols - left);
  }
  set_cursor_visible(false);
  valid_ = false;
  wrefresh(stdscr);
}

}  // namespace platform
