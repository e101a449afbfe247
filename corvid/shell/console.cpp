/*
 * Puts text cells and reads keys through one shared platform::Host pointer. The pointer starts
 * null and is followed without a test, so console_attach must run before anything else here.
 * Frames, blanked rows and messages are built on con_write and con_fill, which put cells directly
 * and do not touch the cursor.
 */
#include "corvid/shell/console.h"

namespace corvid {

namespace {
platform::Host* host = nullptr;
}

void console_attach(platform::Host* h) { host = h; }

platform::Host& console_host() { return *host; }

void con_clear() { host->screen().clear(ATTR_NORMAL); }

void con_set_cursor(int row, int col) { host->screen().set_cursor(row, col); }

void con_write(int row, int col, uint8_t attr, const char* text) {
  platform::TextScreen& screen = host->screen();
  for (int i = 0; text[i] != '\0'; ++i)
    screen.put(row, col + i, static_cast<uint8_t>(text[i]), attr);
}

// A run that reaches the end of a row goes on at column 0 of the next, so one count blanks both
// rows 20 and 21 in clear_prompt_rows. Cells past the last row are dropped.
void con_fill(int row, int col, int count, uint8_t attr, uint8_t ch) {
  platform::TextScreen& screen = host->screen();
  for (int i = 0; i < count; ++i) {
    if (row >= platform::SCREEN_ROWS) break;
    screen.put(row, col, ch, attr);
    if (++col >= platform::SCREEN_COLS) {
      col = 0;
      ++row;
    }
  }
}

void con_frame(int top, int left, int bottom, int right) {
  int width = right - left;
  con_write(top, left, ATTR_NORMAL, "\xC9");
  // The corners take the two end columns: from 0 to 79 that leaves 78 cells, columns 1 to 78.
  con_fill(top, left + 1, width - 1, ATTR_NORMAL, 205);
  con_write(top, right, ATTR_NORMAL, "\xBB");
  for (int row = top + 1; row <= bottom - 1; ++row) {
    con_write(row, left, ATTR_NORMAL, "\xBA");
    con_write(row, right, ATTR_NORMAL, "\xBA");
  }
  con_write(bottom, left, ATTR_NORMAL, "\xC8");
  con_fill(bottom, left + 1, width - 1, ATTR_NORMAL, 205);
  con_write(bottom, right, ATTR_NORMAL, "\xBC");
}

int16_t read_key() {
  platform::KeyEvent key = host->wait_key();
  // The scan code counts only when the key has no character; keys with neither a character nor a
  // case below come back as 0.
  if (key.ch != 0) return key.ch;
  switch (key.scan) {
    case platform::SCAN_UP: return KEY_UP;
    case platform::SCAN_DOWN: return KEY_DOWN;
    case platform::SCAN_LEFT: return KEY_LEFT;
    case platform::SCAN_RIGHT: return KEY_RIGHT;
    case platform::SCAN_ENTER: return KEY_ENTER;
    default: return 0;
  }
}

void beep() { host->beep(); }

void clear_prompt_rows() { con_fill(PROMPT_ROW, 0, 2 * platform::SCREEN_COLS, ATTR_NORMAL, ' '); }

void clear_row(int row) { con_fill(row, 0, platform::SCREEN_COLS, ATTR_NORMAL, ' '); }

void show_message(const char* text) {
  clear_row(PROMPT_ROW);
  con_write(PROMPT_ROW, 0, ATTR_BRIGHT, text);
  read_key();
}

}  // namespace corvid
