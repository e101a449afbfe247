/*
 * Checks the menus from two sides: the tables of labels and help lines, and run_menu, which shows
 * one table and returns the number of the chosen item. The table tests guard what the running menu
 * depends on, namely distinct first letters that a key can match and rows that fit in 80 columns;
 * menu_fault puts a breach into words. The type menu is also held against the chart table. The run
 * tests queue keys on a Headless, call run_menu inside its run, then look at the result, the beeps
 * and the cells of rows 20 and 21.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "corvid/charts/chart_types.h"
#include "corvid/shell/console.h"
#include "corvid/shell/menu_tables.h"
#include "tests/support/headless_driver.h"

namespace {

using corvid::ATTR_BRIGHT;
using corvid::ATTR_NORMAL;
using corvid::ATTR_REVERSE;
using corvid_test::Headless;
using platform::KeyEvent;

// Keeps a table together with its item count, which a bare pointer does not carry, and with a name
// that tells the menus apart in failure messages.
struct MenuTable {
  const char* name;
  const corvid::MenuItem* items;
  int count;
};

// LettersAndWidths looks at the tables listed here and no others, so a new menu needs a row of its
// own to be checked.
const MenuTable kMenus[] = {
    {"main", corvid::main_menu, corvid::MAIN_MENU_COUNT},
    {"type", corvid::type_menu.data(), corvid::TYPE_MENU_COUNT},
    {"delete", corvid::delete_menu, corvid::DELETE_MENU_COUNT},
    {"input", corvid::input_menu, corvid::INPUT_MENU_COUNT},
    {"kind", corvid::kind_menu, corvid::KIND_MENU_COUNT},
    {"options", corvid::options_menu, corvid::OPTIONS_MENU_COUNT},
    {"x axis", corvid::x_axis_menu, corvid::X_AXIS_MENU_COUNT},
    {"y axis", corvid::y_axis_menu, corvid::Y_AXIS_MENU_COUNT},
    {"titles", corvid::titles_menu, corvid::TITLES_MENU_COUNT},
    {"format", corvid::format_menu, corvid::FORMAT_MENU_COUNT},
    {"set", corvid::set_menu, corvid::SET_MENU_COUNT},
    {"representation", corvid::representation_menu, corvid::REPRESENTATION_MENU_COUNT},
    {"grid", corvid::grid_menu, corvid::GRID_MENU_COUNT},
};

TEST(MenuTables, LettersAndWidths) {
  for (const MenuTable& m : kMenus) {
    std::set<char> letters;
    size_t row_width = 0;
    for (int i = 0; i < m.count; ++i) {
      const corvid::MenuItem& item = m.items[i];
      // The insert reports false when the letter is already in the set. A letter key chooses an
      // item directly, so two items sharing one would make the key ambiguous.
      EXPECT_TRUE(letters.insert(item.label[0]).second) << m.name << " repeats " << item.label[0];
      // Two blanks are counted before each item but the first: "Type" and "Input" make 4 + 2 + 5 =
      // 11 columns.
      row_width += (i > 0 ? 2 : 0) + std::strlen(item.label);
      EXPECT_LE(std::strlen(item.help), 80u);
    }
    // The items stand two blanks apart on one row of the screen.
    EXPECT_LE(row_width, 80u) << m.name;
    EXPECT_EQ(corvid::menu_fault(static_cast<int16_t>(m.count), m.items), "") << m.name;
    // Every menu but the main one ends in "Quit", "Return to previous menu".
    if (m.items != corvid::main_menu) {
      EXPECT_STREQ(m.items[m.count - 1].label, "Quit") << m.name;
      EXPECT_STREQ(m.items[m.count - 1].help, "Return to previous menu") << m.name;
    }
  }
  EXPECT_STREQ(corvid::y_axis_menu[3].help, "Set the spacing between labels along the Y axis");
  EXPECT_STREQ(corvid::type_menu[2].help,
               "Create a Stacked Bar chart (requires Text X values and Numeric Y values");
}

// What run_menu could not show is named, whichever menu it is in: the type
// menu grows with the chart table, and a new row must still fit.
TEST(MenuTables, AFaultOfAMenuIsNamed) {
  using corvid::MenuItem;
  // Needs a name because the item keeps just a pointer to the characters; a temporary string would
  // be gone before the loop reads it. Its 81 characters are one more than the help row holds.
  const std::string long_help(81, 'h');
  // The first two cases differ by a single b: with the two blanks between the labels, the first
  // menu ends in the last column and the second runs one past it. An empty fault means the menu
  // can be shown. Items are numbered from zero in the message, so the second one is "item 1".
  const struct {
    const char* what;
    std::vector<MenuItem> items;
    std::string fault;
  } cases[] = {
      {"exactly the row", {{"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", ""}, {"Bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", ""}}, ""},
      {"a column past the row",
       {{"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", ""}, {"Bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", ""}},
       "\"Bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\" runs past the prompt row's last column"},
      {"a help line past the row", {{"Area", long_help.c_str()}, {"Quit", ""}},
       "the help line of \"Area\" runs past the help row"},
      {"a letter twice", {{"Bar chart", ""}, {"Box plot", ""}, {"Quit", ""}},
       "\"Box plot\" starts with the letter of \"Bar chart\""},
      {"a letter no key gives", {{"area", ""}, {"Quit", ""}}, "\"area\" starts with a letter no key matches"},
      {"an empty label", {{"Area", ""}, {"", ""}}, "item 1 has no label"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(corvid::menu_fault(static_cast<int16_t>(c.items.size()), c.items.data()), c.fault) << c.what;
}

// The type menu is the chart table's rows in code order, then Quit.
TEST(MenuTables, TheTypeMenuIsTheChartTable) {
  for (int16_t code = 0; code < corvid::GRAPH_TYPE_COUNT; ++code) {
    EXPECT_STREQ(corvid::type_menu[code].label, corvid::chart_types[code].label);
    EXPECT_STREQ(corvid::type_menu[code].help, corvid::chart_types[code].help);
  }
  // Quit has the number GRAPH_TYPE_COUNT, so any smaller choice from this menu can serve directly
  // as a graph type code.
  EXPECT_STREQ(corvid::type_menu[corvid::GRAPH_TYPE_COUNT].label, "Quit");
}

// The start is the item highlighted first, and the expected value is the zero-based number
// returned. The beeps count the keys that matched nothing.
struct Choice {
  const char* what;
  const corvid::MenuItem* menu;
  int count;
  int start;
  std::vector<KeyEvent> keys;
  int expected;
  int beeps;
};

std::vector<KeyEvent> K(std::initializer_list<KeyEvent> k) { return k; }
// The cast keeps a character above 127 from becoming negative where char is signed.
KeyEvent C(char c) { return platform::key_of_char(static_cast<uint8_t>(c)); }

// A letter in either case chooses at once, without Enter, while the arrows just move the
// highlight. Moves wrap around: left from item 0 of 9 gives 8, and right from item 4 of 5 gives 0.
// Keypad Enter arrives with character code 0 and is known by its scan code. In the beep case seven
// keys match nothing, and the Enter after them still returns item 0.
TEST(RunMenu, ChoosesByEnterLetterAndArrows) {
  using namespace platform;
  const Choice cases[] = {
      {"Enter returns the start item", corvid::main_menu, 9, 4, K({KEY_EVENT_ENTER}), 4, 0},
      {"lower-case letter", corvid::main_menu, 9, 0, K({C('x')}), 5, 0},
      {"upper-case letter", corvid::main_menu, 9, 0, K({C('X')}), 5, 0},
      {"q quits at once", corvid::type_menu.data(), corvid::TYPE_MENU_COUNT, 0, K({C('q')}),
       corvid::GRAPH_TYPE_COUNT, 0},
      {"options d", corvid::options_menu, 8, 0, K({C('d')}), 3, 0},
      {"options y", corvid::options_menu, 8, 0, K({C('y')}), 1, 0},
      {"right then Enter", corvid::main_menu, 9, 0, K({KEY_EVENT_RIGHT, KEY_EVENT_ENTER}), 1, 0},
      {"left wraps to the last", corvid::main_menu, 9, 0, K({KEY_EVENT_LEFT, KEY_EVENT_ENTER}), 8,
       0},
      {"right wraps to the first", corvid::grid_menu, 5, 4, K({KEY_EVENT_RIGHT, KEY_EVENT_ENTER}),
       0, 0},
      {"Ctrl+\\ acts as right", corvid::main_menu, 9, 0, K({KeyEvent{28, 0x2B}, KEY_EVENT_ENTER}),
       1, 0},
      {"Ctrl+] acts as left", corvid::main_menu, 9, 0, K({KeyEvent{29, 0x1B}, KEY_EVENT_ENTER}), 8,
       0},
      {"keypad Enter", corvid::main_menu, 9, 2, K({KeyEvent{0, 0x1C}}), 2, 0},
      {"unmatched keys beep", corvid::main_menu, 9, 0,
       K({C('z'), C('5'), C(' '), KEY_EVENT_ESC, KEY_EVENT_F1, KEY_EVENT_UP, KEY_EVENT_DOWN,
          KEY_EVENT_ENTER}),
       0, 7},
      {"a letter does not walk there first", corvid::set_menu, 6, 2, K({C('e')}), 4, 0},
  };
  for (const Choice& c : cases) {
    Headless h;
    h.host().push(c.keys);
    // No item has the number -1, so a run that stops before a choice is made cannot pass by
    // accident.
    int16_t result = -1;
    EXPECT_EQ(h.run([&] { result = corvid::run_menu(static_cast<int16_t>(c.start),
                                                    static_cast<int16_t>(c.count), c.menu); }),
              Headless::Ended::Quit)
        << c.what;
    EXPECT_EQ(result, c.expected) << c.what;
    EXPECT_EQ(h.host().beeps(), c.beeps) << c.what;
  }
}

// No Enter is queued: the run ends while the menu still waits for a key, which leaves its last
// picture on the screen to be examined.
TEST(RunMenu, HighlightAndHelpLineFollowTheArrows) {
  Headless h;
  // At 80 columns a row, 160 cells cover rows 20 and 21 completely. Any cell the menu did not
  // blank would still show a bright X.
  corvid::con_fill(20, 0, 160, ATTR_BRIGHT, 'X');
  h.key(platform::KEY_EVENT_RIGHT);
  h.run([] { corvid::run_menu(0, corvid::TYPE_MENU_COUNT, corvid::type_menu.data()); });
  // Rows 20 and 21 were blanked before the menu was drawn; the items stand
  // two blanks apart, and the second is highlighted.
  std::string row;
  for (const corvid::MenuItem& item : corvid::type_menu) row += (row.empty() ? "" : "  ") + std::string(item.label);
  EXPECT_EQ(h.trimmed_row(20), row);
  // The columns are derived from the labels, so the test survives a renamed chart type. If the
  // first label had 8 characters, the gap would be columns 8 and 9 and the highlight would begin
  // in column 10.
  const int first_end = static_cast<int>(std::strlen(corvid::type_menu[0].label));
  const int second = first_end + 2;
  const int second_end = second + static_cast<int>(std::strlen(corvid::type_menu[1].label));
  EXPECT_EQ(h.attr_at(20, 0), ATTR_NORMAL);
  EXPECT_EQ(h.attr_at(20, first_end), ATTR_NORMAL);
  for (int c = second; c < second_end; ++c) EXPECT_EQ(h.attr_at(20, c), ATTR_REVERSE) << c;
  EXPECT_EQ(h.attr_at(20, second_end), ATTR_NORMAL);
  EXPECT_EQ(h.trimmed_row(21), corvid::type_menu[1].help);
  EXPECT_EQ(h.attr_at(21, 0), ATTR_BRIGHT);
  // The bright attribute covers the help text itself; column 70, beyond its end, keeps the normal
  // one.
  EXPECT_EQ(h.attr_at(21, 70), ATTR_NORMAL);
}

TEST(RunMenu, UnmatchedKeyLeavesTheDisplayAsItWas) {
  Headless h;
  h.key(platform::KEY_EVENT_RIGHT);
  h.keys("7");
  platform::TextScreen after_right;
  h.run([&] { corvid::run_menu(0, corvid::MAIN_MENU_COUNT, corvid::main_menu); });
  // Taken after the 7 as well as the arrow. The second Headless gets the arrow alone, so equal
  // screens mean that the 7 changed nothing.
  after_right = h.screen();
  Headless g;
  g.key(platform::KEY_EVENT_RIGHT);
  g.run([&] { corvid::run_menu(0, corvid::MAIN_MENU_COUNT, corvid::main_menu); });
  EXPECT_TRUE(after_right == g.screen());
  // Shows that the 7 was really read and refused; without this the equal screens would prove
  // little.
  EXPECT_EQ(h.host().beeps(), 1);
}

}  // namespace
