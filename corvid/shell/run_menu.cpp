#include "corvid/shell/run_menu.h"

#include "corvid/shell/console.h"

namespace corvid {

namespace {

void make_current(const MenuItem& item) {
  con_write(item.row, item.column, ATTR_REVERSE, item.label);
  con_write(HELP_ROW, 0, ATTR_BRIGHT, item.help);
}

}  // namespace

int16_t run_menu(int16_t start, int16_t count, const MenuItem* menu) {
  if (start < 0 || start >= count) start = 0;
  clear_prompt_rows();
  for (int16_t i = 0; i < count; ++i) con_write(menu[i].row, menu[i].column, ATTR_NORMAL, menu[i].label);
  int16_t current = start;
  make_current(menu[current]);
  for (;;) {
    int16_t key = read_key();
    int16_t next;
    if (key == KEY_ENTER) return current;
    if (key == KEY_RIGHT) {
      next = menu[current].next;
    } else if (key == KEY_LEFT) {
      next = menu[current].prev;
    } else {
      int16_t letter = static_cast<int16_t>(key & 0xDF);
      for (int16_t i = 0; i < count; ++i)
        if (letter == static_cast<uint8_t>(menu[i].label[0])) return i;
      beep();
      continue;
    }
    con_write(menu[current].row, menu[current].column, ATTR_NORMAL, menu[current].label);
    clear_row(HELP_ROW);
    current = next;
    make_current(menu[current]);
  }
}

}  // namespace corvid
