/*
 * Holds the label and help line of the items in corvid's menus. An item's position is its meaning:
 * commands such as type_command and delete_command compare the number run_menu returns with fixed
 * values, so reordering a table means changing the code that uses it. Each table ends with Quit.
 * All are literal lists except type_menu, which is built at program start from the chart type
 * table. In the literal lists no two labels of one menu share a first letter, which choosing by
 * first letter depends on.
 */
#include "corvid/shell/menu_tables.h"

#include <array>

#include "corvid/charts/chart_types.h"

namespace corvid {

// The positions are the case numbers in main_loop, from 0 for Type to 8 for Quit.
const MenuItem main_menu[MAIN_MENU_COUNT] = {
    {"Type", "Select the type of graph to create"},
    {"Input", "Input data from the keyboard or data file"},
    {"View", "View the current graph"},
    {"Plot", "Store graph in a plot file to be plotted with Scrivo"},
    {"Save", "Save current data and graph settings in a file"},
    {"Xtract", "eXtract data and graph settings from a Save file"},
    {"Options", "Change default options on graph"},
    {"Delete", "Reset graph parameters"},
    {"Quit", "Return to DOS"},
};

namespace {

// The chart types in code order, then Quit.
std::array<MenuItem, TYPE_MENU_COUNT> chart_type_items() {
  // TYPE_MENU_COUNT must be at least GRAPH_TYPE_COUNT + 1, or Quit would be written past the end.
  std::array<MenuItem, TYPE_MENU_COUNT> items{};
  // Placing each type at its own code lets type_command store the menu choice directly as the
  // graph type.
  for (int16_t code = 0; code < GRAPH_TYPE_COUNT; ++code)
    items[code] = {chart_types[code].label, chart_types[code].help};
  items[GRAPH_TYPE_COUNT] = {"Quit", "Return to previous menu"};
  return items;
}

}  // namespace

// Filled during static initialisation, so chart_types must already have its values by then, and
// other static initialisers must not count on this table.
const std::array<MenuItem, TYPE_MENU_COUNT> type_menu = chart_type_items();

// The sets come first so that a position is also the data set's number; delete_command tests for
// Graph as 5.
const MenuItem delete_menu[DELETE_MENU_COUNT] = {
    {"A", "Reset data set A"},
    {"B", "Reset data set B"},
    {"C", "Reset data set C"},
    {"D", "Reset data set D"},
    {"E", "Reset data set E"},
    {"Graph", "Reset entire graph"},
    {"Quit", "Return to previous menu"},
};

const MenuItem input_menu[INPUT_MENU_COUNT] = {
    {"Keyboard", "Input data from keyboard"},
    {"Data file", "Input data from a disk file"},
    {"Quit", "Return to previous menu"},
};

// Text-Numeric at 0 and Numeric-Numeric at 1 match how the main screen reads a data set's kind:
// zero is text, anything else numeric.
const MenuItem kind_menu[KIND_MENU_COUNT] = {
    {"Text-Numeric", "Data consists of a text string and a numeric Y value"},
    {"Numeric-Numeric", "Data consists of a numeric X value and a numeric Y value"},
    {"Quit", "Return to previous menu"},
};

// The symbol set concerns hard copy only: plot_command writes it to the plot file, while
// view_command does not use it.
const MenuItem options_menu[OPTIONS_MENU_COUNT] = {
    {"X axis", "Set X axis parameters"},
    {"Y axis", "Set Y axis parameters"},
    {"Titles", "Set X axis, Y axis, or graph titles"},
    {"Data Representation", "Turn on/off symbols and lines between data points"},
    {"Legends", "Turn on or off graph legends"},
    {"Grid", "Overlay grid on graph"},
    {"Symbol Set", "Set the symbol set used for hard copy graphs"},
    {"Quit", "Return to previous menu"},
};

// The first four items run in the order of the main screen's X fields: position 2, Upper, is field
// 5 + 2 = 7. Format has no field there; 5 + 4 would be the Y axis length.
const MenuItem x_axis_menu[X_AXIS_MENU_COUNT] = {
    {"Axis length", "Set length of X axis"},
    {"Lower", "Set the minimum X axis value"},
    {"Upper", "Set the maximum X axis value"},
    {"Spacing", "Set the spacing between labels along the X axis"},
    {"Format", "Set format of X axis labels"},
    {"Quit", "Return to previous menu"},
};

// Same order as x_axis_menu, with the matching fields starting at 9.
const MenuItem y_axis_menu[Y_AXIS_MENU_COUNT] = {
    {"Axis length", "Set length of Y axis"},
    {"Lower", "Set the minimum Y axis value"},
    {"Upper", "Set the maximum Y axis value"},
    {"Spacing", "Set the spacing between labels along the Y axis"},
    {"Format", "Set format of Y axis labels"},
    {"Quit", "Return to previous menu"},
};

// Graph, X and Y stand in the order of main screen fields 14, 15 and 16.
const MenuItem titles_menu[TITLES_MENU_COUNT] = {
    {"Graph", "Set the overall graph title"},
    {"X axis", "Set the title for the X axis"},
    {"Y axis", "Set the title for the Y axis"},
    {"Quit", "Return to previous menu"},
};

const MenuItem format_menu[FORMAT_MENU_COUNT] = {
    {"Fixed", "Fixed number of digits to right of decimal point (xxx.xx)"},
    {"Scientific", "Exponential format (xxx.xxE+xx)"},
    {"Currency", "Currency format ($xx,xxx.xx)"},
    {"Percent", "Percent format (xxx.xx%)"},
    {"Quit", "Return to previous menu"},
};

// Positions 0 to 4 name the sets as in delete_menu, but 5 is Quit here and Graph there.
const MenuItem set_menu[SET_MENU_COUNT] = {
    {"A", "Select data set A"},
    {"B", "Select data set B"},
    {"C", "Select data set C"},
    {"D", "Select data set D"},
    {"E", "Select data set E"},
    {"Quit", "Return to previous menu"},
};

const MenuItem representation_menu[REPRESENTATION_MENU_COUNT] = {
    {"Lines", "Connect data points with solid lines"},
    {"Symbols", "Use symbols only to represent this data range"},
    {"Both", "Plot both lines and symbols for this data range"},
    {"Quit", "Return to previous menu"},
};

// Neither is a setting of its own at position 3, apart from Quit at 4.
const MenuItem grid_menu[GRID_MENU_COUNT] = {
    {"Horizontal", "Plot horizontal grid lines only"},
    {"Vertical", "Plot vertical grid lines only"},
    {"Both", "Plot grid lines in both horizontal and vertical directions"},
    {"Neither", "Don't plot any grid lines at all"},
    {"Quit", "Return to previous menu"},
};

}  // namespace corvid
