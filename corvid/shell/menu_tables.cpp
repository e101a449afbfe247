#include "corvid/shell/menu_tables.h"

#include "corvid/shell/console.h"

namespace corvid {


const MenuItem main_menu[MAIN_MENU_COUNT] = {
    {PROMPT_ROW, 0, "Type", 8, 1, "Select the type of graph to create"},
    {PROMPT_ROW, 6, "Input", 0, 2, "Input data from the keyboard or data file"},
    {PROMPT_ROW, 13, "View", 1, 3, "View the current graph"},
    {PROMPT_ROW, 19, "Plot", 2, 4, "Store graph in a plot file to be plotted with Scrivo"},
    {PROMPT_ROW, 25, "Save", 3, 5, "Save current data and graph settings in a file"},
    {PROMPT_ROW, 31, "Xtract", 4, 6, "eXtract data and graph settings from a Save file"},
    {PROMPT_ROW, 39, "Options", 5, 7, "Change default options on graph"},
    {PROMPT_ROW, 48, "Delete", 6, 8, "Reset graph parameters"},
    {PROMPT_ROW, 56, "Quit", 7, 0, "Return to DOS"},
};

const MenuItem type_menu[TYPE_MENU_COUNT] = {
    {PROMPT_ROW, 0, "XY Graph", 5, 1, "Create an XY graph (requires Numeric X values and Numeric Y values)"},
    {PROMPT_ROW, 10, "Bar chart", 0, 2, "Create a Bar chart (requires Text X values and Numeric Y values)"},
    {PROMPT_ROW, 21, "Stacked Bar chart", 1, 3, "Create a Stacked Bar chart (requires Text X values and Numeric Y values"},
    {PROMPT_ROW, 40, "Line Graph", 2, 4, "Create a Line Graph (requires Text X values and Numeric Y values)"},
    {PROMPT_ROW, 52, "Pie chart", 3, 5, "Create a Pie chart (requires Text X values and Numeric Y values)"},
    {PROMPT_ROW, 63, "Quit", 4, 0, "Return to previous menu"},
};

const MenuItem delete_menu[DELETE_MENU_COUNT] = {
    {PROMPT_ROW, 0, "A", 6, 1, "Reset data set A"},
    {PROMPT_ROW, 3, "B", 0, 2, "Reset data set B"},
    {PROMPT_ROW, 6, "C", 1, 3, "Reset data set C"},
    {PROMPT_ROW, 9, "D", 2, 4, "Reset data set D"},
    {PROMPT_ROW, 12, "E", 3, 5, "Reset data set E"},
    {PROMPT_ROW, 15, "Graph", 4, 6, "Reset entire graph"},
    {PROMPT_ROW, 22, "Quit", 5, 0, "Return to previous menu"},
};

const MenuItem input_menu[INPUT_MENU_COUNT] = {
    {PROMPT_ROW, 0, "Keyboard", 2, 1, "Input data from keyboard"},
    {PROMPT_ROW, 10, "Data file", 0, 2, "Input data from a disk file"},
    {PROMPT_ROW, 21, "Quit", 1, 0, "Return to previous menu"},
};

const MenuItem kind_menu[KIND_MENU_COUNT] = {
    {PROMPT_ROW, 0, "Text-Numeric", 2, 1, "Data consists of a text string and a numeric Y value"},
    {PROMPT_ROW, 14, "Numeric-Numeric", 0, 2, "Data consists of a numeric X value and a numeric Y value"},
    {PROMPT_ROW, 31, "Quit", 1, 0, "Return to previous menu"},
};

const MenuItem options_menu[OPTIONS_MENU_COUNT] = {
    {PROMPT_ROW, 0, "X axis", 7, 1, "Set X axis parameters"},
    {PROMPT_ROW, 8, "Y axis", 0, 2, "Set Y axis parameters"},
    {PROMPT_ROW, 16, "Titles", 1, 3, "Set X axis, Y axis, or graph titles"},
    {PROMPT_ROW, 24, "Data Representation", 2, 4, "Turn on/off symbols and lines between data points"},
    {PROMPT_ROW, 45, "Legends", 3, 5, "Turn on or off graph legends"},
    {PROMPT_ROW, 54, "Grid", 4, 6, "Overlay grid on graph"},
    {PROMPT_ROW, 60, "Symbol Set", 5, 7, "Set the symbol set used for hard copy graphs"},
    {PROMPT_ROW, 72, "Quit", 6, 0, "Return to previous menu"},
};

const MenuItem x_axis_menu[X_AXIS_MENU_COUNT] = {
    {PROMPT_ROW, 0, "Axis length", 5, 1, "Set length of X axis"},
    {PROMPT_ROW, 13, "Lower", 0, 2, "Set the minimum X axis value"},
    {PROMPT_ROW, 20, "Upper", 1, 3, "Set the maximum X axis value"},
    {PROMPT_ROW, 27, "Spacing", 2, 4, "Set the spacing between labels along the X axis"},
    {PROMPT_ROW, 36, "Format", 3, 5, "Set format of X axis labels"},
    {PROMPT_ROW, 44, "Quit", 4, 0, "Return to previous menu"},
};

const MenuItem y_axis_menu[Y_AXIS_MENU_COUNT] = {
    {PROMPT_ROW, 0, "Axis length", 5, 1, "Set length of Y axis"},
    {PROMPT_ROW, 13, "Lower", 0, 2, "Set the minimum Y axis value"},
    {PROMPT_ROW, 20, "Upper", 1, 3, "Set the maximum Y axis value"},
    {PROMPT_ROW, 27, "Spacing", 2, 4, "Set the spacing between labels along the Y axis"},
    {PROMPT_ROW, 36, "Format", 3, 5, "Set format of Y axis labels"},
    {PROMPT_ROW, 44, "Quit", 4, 0, "Return to previous menu"},
};

const MenuItem titles_menu[TITLES_MENU_COUNT] = {
    {PROMPT_ROW, 0, "Graph", 3, 1, "Set the overall graph title"},
    {PROMPT_ROW, 7, "X axis", 0, 2, "Set the title for the X axis"},
    {PROMPT_ROW, 15, "Y axis", 1, 3, "Set the title for the Y axis"},
    {PROMPT_ROW, 23, "Quit", 2, 0, "Return to previous menu"},
};

const MenuItem format_menu[FORMAT_MENU_COUNT] = {
    {PROMPT_ROW, 0, "Fixed", 4, 1, "Fixed number of digits to right of decimal point (xxx.xx)"},
    {PROMPT_ROW, 7, "Scientific", 0, 2, "Exponential format (xxx.xxE+xx)"},
    {PROMPT_ROW, 19, "Currency", 1, 3, "Currency format ($xx,xxx.xx)"},
    {PROMPT_ROW, 29, "Percent", 2, 4, "Percent format (xxx.xx%)"},
    {PROMPT_ROW, 38, "Quit", 3, 0, "Return to previous menu"},
};

const MenuItem set_menu[SET_MENU_COUNT] = {
    {PROMPT_ROW, 0, "A", 5, 1, "Select data set A"},
    {PROMPT_ROW, 3, "B", 0, 2, "Select data set B"},
    {PROMPT_ROW, 6, "C", 1, 3, "Select data set C"},
    {PROMPT_ROW, 9, "D", 2, 4, "Select data set D"},
    {PROMPT_ROW, 12, "E", 3, 5, "Select data set E"},
    {PROMPT_ROW, 15, "Quit", 4, 0, "Return to previous menu"},
};

const MenuItem representation_menu[REPRESENTATION_MENU_COUNT] = {
    {PROMPT_ROW, 0, "Lines", 3, 1, "Connect data points with solid lines"},
    {PROMPT_ROW, 7, "Symbols", 0, 2, "Use symbols only to represent this data range"},
    {PROMPT_ROW, 16, "Both", 1, 3, "Plot both lines and symbols for this data range"},
    {PROMPT_ROW, 22, "Quit", 2, 0, "Return to previous menu"},
};

const MenuItem grid_menu[GRID_MENU_COUNT] = {
    {PROMPT_ROW, 0, "Horizontal", 4, 1, "Plot horizontal grid lines only"},
    {PROMPT_ROW, 12, "Vertical", 0, 2, "Plot vertical grid lines only"},
    {PROMPT_ROW, 22, "Both", 1, 3, "Plot grid lines in both horizontal and vertical directions"},
    {PROMPT_ROW, 28, "Neither", 2, 4, "Don't plot any grid lines at all"},
    {PROMPT_ROW, 37, "Quit", 3, 0, "Return to previous menu"},
};

}  // namespace corvid
