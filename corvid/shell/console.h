// The console layer every corvid screen uses: clear, cursor, writes and fills
// at fixed cells, the double-line frame, one key with the arrows folded into
// small codes, and the beep. Output operations other than con_clear and
// con_set_cursor leave the cursor where it was.
#pragma once
#include <cstdint>

#include "platform/pc/host.h"

namespace corvid {

constexpr uint8_t ATTR_NORMAL = 0x07;
constexpr uint8_t ATTR_BRIGHT = 0x0F;
constexpr uint8_t ATTR_REVERSE = 0x70;

constexpr int16_t KEY_ENTER = 13;
constexpr int16_t KEY_RIGHT = 28;
constexpr int16_t KEY_LEFT = 29;
constexpr int16_t KEY_UP = 30;
constexpr int16_t KEY_DOWN = 31;

// Every menu, prompt and message stands on the prompt row; a menu's help
// line and the second line of some questions on the row below it.
constexpr int PROMPT_ROW = 20;
constexpr int HELP_ROW = 21;
// The last row of the screen: the main screen's key help, the hidden cursor.
constexpr int BOTTOM_ROW = platform::SCREEN_ROWS - 1;

// The machine the program runs on; set once by main() or by a test.
void console_attach(platform::Host* host);
platform::Host& console_host();

void con_clear();
void con_set_cursor(int row, int col);
void con_write(int row, int col, uint8_t attr, const char* text);
void con_fill(int row, int col, int count, uint8_t attr, uint8_t ch);
void con_frame(int top, int left, int bottom, int right);
int16_t read_key();
void beep();

// Blanks the prompt row and the help row.
void clear_prompt_rows();
// Blanks one whole row.
void clear_row(int row);
// A message of a command: the prompt row blanked, the text there in bright,
// then a key awaited.
void show_message(const char* text);

}  // namespace corvid
