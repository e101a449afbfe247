// The one routine that runs every menu: a row of items on the prompt row,
// the help line of the highlighted one on the help row.
#pragma once
#include <cstdint>

namespace corvid {

// Where an item stands and where the arrows go from it follow from the
// table: the items in order on the prompt row, two blanks between them, the
// arrows wrapping from the last to the first.
struct MenuItem {
  const char* label;  // its first character is the item's selection letter
  const char* help;
};

// Shows the menu with the start item highlighted and returns the index of
// the item chosen with Enter or its first letter. There is no cancel key.
int16_t run_menu(int16_t start, int16_t count, const MenuItem* menu);

}  // namespace corvid
