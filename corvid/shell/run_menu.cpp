/*
 * Draws a menu from its table and turns keys into an item index. Drawing and menu_fault both take
 * an item's column from item_column, so the check measures the layout the screen will show.
 * run_menu draws the whole row once, then loops on keys, and a move repaints just the two items it
 * touches and the help row.
 */
#include "corvid/shell/run_menu.h"

#include <cstring>

#include "corvid/shell/console.h"
#include "platform/pc/text_screen.h"

namespace corvid {

namespace {

constexpr int16_t MENU_ITEM_GAP = 2;

// Adds up the labels before the item and a gap after each: with "Go" and "Quit" in front, the
// third item starts at 2 + 2 + 4 + 2 = 10.
int16_t item_column(const MenuItem* menu, int16_t index) {
  int16_t column = 0;
  for (int16_t i = 0; i < index; ++i) column = static_cast<int16_t>(column + std::strlen(menu[i].label) + MENU_ITEM_GAP);
  return column;
}

void show_item(const MenuItem* menu, int16_t index, uint8_t attribute) {
  con_write(PROMPT_ROW, item_column(menu, index), attribute, menu[index].label);
}

void make_current(const MenuItem* menu, int16_t index) {
  show_item(menu, index, ATTR_REVERSE);
  con_write(HELP_ROW, 0, ATTR_BRIGHT, menu[index].help);
}

}  // namespace

std::string menu_fault(int16_t count, const MenuItem* menu) {
  if (count < 1) return "no items";
  for (int16_t i = 0; i < count; ++i) {
    const std::string label = menu[i].label;
    if (label.empty()) return "item " + std::to_string(i) + " has no label";
    // A key is matched with its lower-case bit cleared.
    if ((label[0] & 0xDF) != label[0]) return "\"" + label + "\" starts with a letter no key matches";
    if (item_column(menu, i) + label.size() > static_cast<size_t>(platform::SCREEN_COLS))
      return "\"" + label + "\" runs past the prompt row's last column";
    if (std::strlen(menu[i].help) > static_cast<size_t>(platform::SCREEN_COLS))
      return "the help line of \"" + label + "\" runs past the help row";
    for (int16_t j = 0; j < i; ++j)
      if ((menu[j].label[0] & 0xDF) == (label[0] & 0xDF))
        return "\"" + label + "\" starts with the letter of \"" + menu[j].label + "\"";
  }
  return "";
}

int16_t run_menu(int16_t start, int16_t count, const MenuItem* menu) {
  // An index out of range falls back to item 0, so count must be at least 1.
  if (start < 0 || start >= count) start = 0;
  clear_prompt_rows();
  for (int16_t i = 0; i < count; ++i) show_item(menu, i, ATTR_NORMAL);
  int16_t current = start;
  make_current(menu, current);
  for (;;) {
    int16_t key = read_key();
    int16_t next;
    if (key == KEY_ENTER) return current;
    if (key == KEY_RIGHT) {
      next = static_cast<int16_t>(current + 1 == count ? 0 : current + 1);
    } else if (key == KEY_LEFT) {
      next = static_cast<int16_t>(current == 0 ? count - 1 : current - 1);
    } else {
      // Clearing bit 0x20 folds 'q' (0x71) to 'Q' (0x51), the form in which menu_fault wants
      // labels to start.
      int16_t letter = static_cast<int16_t>(key & 0xDF);
      for (int16_t i = 0; i < count; ++i)
        if (letter == static_cast<uint8_t>(menu[i].label[0])) return i;
      beep();
      continue;
    }
    show_item(menu, current, ATTR_NORMAL);
    // Cleared first so that a shorter help line leaves no tail of the old one.
    clear_row(HELP_ROW);
    current = next;
    make_current(menu, current);
  }
}

}  // namespace corvid
