#include "corvid/commands/command_table.h"

#include <gtest/gtest.h>

#include <string>

#include "corvid/shell/menu_tables.h"

namespace {

// The main loop runs the entry at the index of the item chosen, so the two
// tables must agree item for item.
TEST(CommandTable, EachEntryAnswersTheMainMenuItemAtItsIndex) {
  for (int i = 0; i < corvid::MAIN_MENU_COUNT; ++i) {
    EXPECT_EQ(std::string(corvid::command_table[i].name), corvid::main_menu[i].label) << i;
    EXPECT_NE(corvid::command_table[i].run, nullptr) << i;
  }
}

}  // namespace
