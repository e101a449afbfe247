/*
 * Keeps a grid of character cells and a cursor that console output moves. Direct cell access
 * checks its bounds, and the cursor setter clamps. Console bytes go through the same cell writer,
 * then advance the cursor, and a line feed on the bottom row scrolls the page instead of moving
 * down.
 */
#include "platform/pc/text_screen.h"

namespace platform {

TextScreen::TextScreen() { clear(); }

void TextScreen::clear(uint8_t attr) {
  for (auto& row : cells_)
    for (auto& cell : row) cell = Cell{' ', attr};
}

void TextScreen::put(int row, int col, uint8_t ch, uint8_t attr) {
  if (row < 0 || row >= SCREEN_ROWS || col < 0 || col >= SCREEN_COLS) return;
  cells_[row][col] = Cell{ch, attr};
}

Cell TextScreen::at(int row, int col) const {
  if (row < 0 || row >= SCREEN_ROWS || col < 0 || col >= SCREEN_COLS) return Cell{};
  return cells_[row][col];
}

void TextScreen::set_cursor(int row, int col) {
  if (row < 0) row = 0;
  if (row > SCREEN_ROWS - 1) row = SCREEN_ROWS - 1;
  if (col < 0) col = 0;
  if (col > SCREEN_COLS) col = SCREEN_COLS;
  cursor_row_ = row;
  cursor_col_ = col;
}

void TextScreen::scroll_up(uint8_t attr) {
  // Top row first: each row is copied up before it is overwritten. From the bottom up, the last
  // row would fill the page.
  for (int r = 1; r < SCREEN_ROWS; ++r)
    for (int c = 0; c < SCREEN_COLS; ++c) cells_[r - 1][c] = cells_[r][c];
  for (int c = 0; c < SCREEN_COLS; ++c) cells_[SCREEN_ROWS - 1][c] = Cell{' ', attr};
}

bool TextScreen::console_put(uint8_t ch) {
  switch (ch) {
    case '\r':
      cursor_col_ = 0;
      return false;
    case '\n':
      line_feed();
      return false;
    case '\b':
      if (cursor_col_ > 0) --cursor_col_;
      return false;
    case 7:
      return true;
    default:
      break;
  }
  // The hidden column 80 wraps before the character is written.
  if (cursor_col_ >= SCREEN_COLS) {
    cursor_col_ = 0;
    line_feed();
  }
  put(cursor_row_, cursor_col_, ch, at(cursor_row_, cursor_col_).attr);
  // The wrap comes at once, not with the next character: a byte written at row 24, column 79
  // scrolls up to row 23 immediately, leaving the cursor at row 24, column 0.
  if (++cursor_col_ >= SCREEN_COLS) {
    cursor_col_ = 0;
    line_feed();
  }
  return false;
}

void TextScreen::line_feed() {
  // The new bottom row gets the default attribute 0x07, whatever colours the page had.
  if (cursor_row_ >= SCREEN_ROWS - 1)
    scroll_up();
  else
    ++cursor_row_;
}

std::string TextScreen::row_text(int row) const {
  std::string text;
  for (int c = 0; c < SCREEN_COLS; ++c) text.push_back(static_cast<char>(at(row, c).ch));
  return text;
}

}  // namespace platform
