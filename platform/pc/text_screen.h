// The 80 x 25 text page of the PC: a code-page-437 byte and an attribute per
// cell, and the cursor. Both programs draw only into this; a presenter shows it.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  TextScreen();

  // Every cell becomes a blank of the attribute; the cursor is not moved.
  void clear(uint8_t attr = 0x07);

  // Cells outside the page are ignored on writing and read as blanks.
  void put(int row, int col, uint8_t ch, uint8_t attr);
  Cell at(int row, int col) const;

  // Column 80 is allowed: the position just past the last column, where the
  // cursor is not visible.
  void set_cursor(int row, int col);
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  bool cursor_hidden() const { return cursor_col_ >= SCREEN_COLS || cursor_row_ >= SCREEN_ROWS; }

  // Console output with DOS semantics at the cursor, as the BIOS teletype
  // does it: CR to column 0, LF one row down in the same column, BS one left,
  // BEL is reported to the caller (returns true), other bytes are written in
  // the attribute the cell already has and advance the cursor, wrapping at
  // the row's end and scrolling at the bottom row.
  bool console_put(uint8_t ch);
  void scroll_up(uint8_t attr = 0x07);

  // The bytes of one row, for tests and diagnostics.
  std::string row_text(int row) const;

  bool operator==(const TextScreen&) const = default;

 private:
  // One row down in the same column, scrolling at the bottom row.
  void line_feed();

  Cell cells_[SCREEN_ROWS][SCREEN_COLS];
  int cursor_row_ = 0;
  int cursor_col_ = 0;
};

}  // namespace platform
