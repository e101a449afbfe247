// The one routine that runs every menu: a row of items on the prompt row,
// the help line of the highlighted one on the help row.
#pragma once
#include <cstdint>
#include <string>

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

// What keeps run_menu from showing the menu as it stands, or "" when
// nothing does: every item must fit the prompt row with its gaps, every help
// line the help row, and each item's first letter (a key of either case)
// must be its own, as a second item of that letter could never be chosen by
// it.
std::string menu_fault(int16_t count, const MenuItem* menu);

}  // namespace corvid
