// The one routine that runs every menu: a row of items on the prompt row,
// the help line of the highlighted one on the help row.
#pragma once
#include <cstdint>

namespace corvid {

struct MenuItem {
  int16_t row;
  int16_t column;
  const char* label;  // its first character is the item's selection letter
  int16_t prev;       // the item the left arrow moves to
  int16_t next;       // the item the right arrow moves to
  const char* help;
};

// Shows the menu with the start item highlighted and returns the index of
// the item chosen with Enter or its first letter. There is no cancel key.
int16_t run_menu(int16_t start, int16_t count, const MenuItem* menu);

}  // namespace corvid
