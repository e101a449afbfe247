/*
 * Handles one key at a time, keeping dest and the screen in step: the stored characters tell how
 * many columns to wipe when they are erased.
 */
#include "platform/pc/line_input.h"

#include <cstring>

namespace platform {

namespace {

void echo(TextScreen& screen, uint8_t ch) { screen.console_put(ch); }

// From column 0 it goes to the last column of the row above, so a wrapped line can be erased; at
// the top left it stays put.
void step_back(TextScreen& screen) {
  int row = screen.cursor_row();
  int col = screen.cursor_col();
  if (col > 0) {
    --col;
  } else if (row > 0) {
    --row;
    col = SCREEN_COLS - 1;
  }
  screen.put(row, col, ' ', screen.at(row, col).attr);
  screen.set_cursor(row, col);
}

int echo_width(uint8_t ch) { return ch < 32 ? 2 : 1; }

}  // namespace

int dos_line_input(Host& host, int max_bytes, char* dest, const char* refused,
                   const char* refused_after_first) {
  // A size of 1 leaves room for the zero byte alone, so only Enter is accepted.
  if (max_bytes < 1) max_bytes = 1;
  if (max_bytes > 255) max_bytes = 255;
  TextScreen& screen = host.screen();
  int count = 0;
  for (;;) {
    KeyEvent key = host.wait_key();
    uint8_t ch = key.ch;
    if (ch == 0) continue;  // extended keys: no line editing of ours uses them
    if (ch == 13) break;
    if (ch == 3) {
      echo(screen, '^');
      echo(screen, 'C');
      screen.set_cursor(screen.cursor_row(), 0);
      host.raise_break();
    }
    if (ch == 27) {  // Escape starts the line again
      while (count > 0) {
        --count;
        for (int i = echo_width(static_cast<uint8_t>(dest[count])); i > 0; --i) step_back(screen);
      }
      continue;
    }
    if (ch == 8 || ch == 127) {
      if (count > 0) {
        --count;
        for (int i = echo_width(static_cast<uint8_t>(dest[count])); i > 0; --i) step_back(screen);
      }
      continue;
    }
    // ch is never 0 here; strchr would find that at the end of any list.
    if (count >= max_bytes - 1 || (refused && std::strchr(refused, ch)) ||
        (count > 0 && refused_after_first && std::strchr(refused_after_first, ch))) {
      host.beep();
      continue;
    }
    dest[count++] = static_cast<char>(ch);
    if (ch < 32) {
      echo(screen, '^');
      // Ctrl-Z is 26, and 26 + 64 is 'Z'.
      echo(screen, static_cast<uint8_t>(ch + '@'));
    } else {
      echo(screen, ch);
    }
  }
  dest[count] = '\0';
  return count;
}

}  // namespace platform
