/*
 * Asks for one line of text at the cursor and leaves the accepted answer in work. cq edits in a
 * local buffer and fills work only when Enter ends the input; getopt calls it in a loop and parses
 * work as a number until the value lies in range.
 */
#include "install/question.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "install/console_output.h"
#include "install/keyboard.h"
#include "install/screen.h"
#include "platform/pc/crt_format.h"

namespace install {

char work[WORK_SIZE];

namespace {

constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;
constexpr int KEY_BACKSPACE = 8;
constexpr int BEL = 7;

void blank_field(int row, int col, int fw) {
  for (int i = 0; i < fw; ++i) con_putc(' ');
  locate(row, col);
}

// Copies text into work, cut to what work holds.
void set_work(const char* text, size_t length) {
  // One byte is kept for the NUL, so at most 254 characters are stored.
  if (length > WORK_SIZE - 1) length = WORK_SIZE - 1;
  std::memmove(work, text, length);
  work[length] = '\0';
}

}  // namespace

int cq(const char* prompt, const char* defans, int fw) {
  con_printf("\r%s ", prompt);
  int row = 0, col = 0;
  getrc(&row, &col);
  if (fw > 0) blank_field(row, col, fw);
  con_puts(defans);
  locate(row, col);

  // A field wider than work still stops where work is full.
  const int limit = fw < WORK_SIZE - 1 ? fw : WORK_SIZE - 1;
  char answer[WORK_SIZE];
  int length = 0;
  bool untouched = true;
  for (;;) {
    int key = inkey();
    if (key == KEY_ENTER) break;
    // Enter is tested before this, so it alone can keep the default. A first Backspace clears the
    // field, then finds length 0 and rings.
    if (untouched) {
      blank_field(row, col, fw);
      untouched = false;
    }
    if (key == KEY_BACKSPACE) {
      if (length == 0) {
        con_putc(BEL);
      } else {
        con_puts("\b \b");
        --length;
      }
    } else if (key == KEY_ESC) {
      return -1;
    } else if (key >= 32 && key <= 126 && length < limit) {
      con_putc(key);
      answer[length++] = static_cast<char>(key);
    } else {
      con_putc(BEL);
    }
  }
  if (untouched) {
    set_work(defans, std::strlen(defans));
    return 0;
  }
  set_work(answer, static_cast<size_t>(length));
  return KEY_ENTER;
}

int getopt(int defopt, int minopt, int maxopt) {
  std::string prompt = platform::crt_format("Enter option number (Esc or %d to %d):", minopt, maxopt);
  std::string defans = platform::crt_format("%d", defopt);
  for (;;) {
    if (cq(prompt.c_str(), defans.c_str(), 3) == -1) return -1;
    int16_t option = 0;
    // Text that does not parse is refused like a number out of range: with 1 to 5 allowed, 7 rings
    // and is asked again.
    if (platform::crt_scan_int(work, &option) && option >= minopt && option <= maxopt) return option;
    con_putc(BEL);
  }
}

}  // namespace install
