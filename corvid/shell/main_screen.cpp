/*
 * Draws the main screen from a ChartState and refreshes single setting fields on it.
 * draw_main_screen lays down the fixed labels and frame, then calls show_setting for each field; a
 * command that changes one value can call show_setting alone. The text comes from field_text,
 * which maps a field number to a value, and the place from kFields, so the field enum, that table
 * and the ranges in field_text must stay in the same order.
 */
#include "corvid/shell/main_screen.h"

#include <string>

#include "corvid/state/chart_state.h"
#include "corvid/shell/console.h"
#include "corvid/charts/chart_types.h"
#include "platform/pc/crt_format.h"

namespace corvid {

namespace {

// width is both the number of cells blanked and the longest text shown.
struct Field {
  int row;
  int column;
  int width;
};

// Where each MainScreenField stands, in its order.
const Field kFields[FIELD_COUNT] = {
    {13, 14, 60}, {14, 14, 60}, {15, 14, 60}, {16, 14, 60}, {17, 14, 60},
    {8, 17, 23},  {9, 18, 22},  {10, 18, 22}, {11, 18, 22},
    {8, 56, 23},  {9, 57, 22},  {10, 57, 22}, {11, 57, 22},
    {5, 14, 26},  {5, 54, 25},  {7, 16, 24},  {7, 55, 24},
};

// 47 columns, from column 16 to 62.
const char kNotice[] = "Charts and graphs from your data   Version 1.00";

// The sentinel is compared exactly, so it must be stored unaltered to show as Automatic; any other
// value is printed with six decimals, 2.5 as 2.500000.
std::string bound_text(double value, double sentinel) {
  if (value == sentinel) return "Automatic";
  return platform::crt_format("%f", value);
}

std::string data_set_text(const DataSet& ds) {
  std::string text = "Number of points =         ";
  std::string number = platform::crt_format("%d", ds.count);
  // The number replaces everything from offset 19 on, so the text ends right after its last digit.
  text.replace(19, std::string::npos, number);
  if (ds.count > 0) {
    // Padding to 27 puts the data type at screen column 14 + 27 = 41, under the right-hand labels.
    // With 12 points the text is 21 long and gets 6 blanks. An empty set shows its count only.
    if (text.size() < 27) text.append(27 - text.size(), ' ');
    text += ds.kind != 0 ? "Data type = Numeric-Numeric" : "Data type = Text-Numeric";
  }
  return text;
}

// which is the distance from the axis's length field, so the cases follow the enum: length, lower,
// upper, spacing. A length has no Automatic form.
std::string axis_field_text(const AxisSettings& axis, int which) {
  switch (which) {
    case 0: return platform::crt_format("%.2f", axis.length);
    case 1: return bound_text(axis.lower, AUTO_LOWER);
    case 2: return bound_text(axis.upper, AUTO_UPPER);
    default: return bound_text(axis.spacing, AUTO_SPACING);
  }
}

std::string field_text(const ChartState& state, int field) {
  const ChartSettings& settings = state.settings;
  // Each test relies on the ones before it having failed. Field 11, for example, passes the first
  // two, is below 13 and becomes 11 - 9 = 2, the Y axis's upper bound.
  if (field < FIELD_X_LENGTH) return data_set_text(state.data_sets[field - FIELD_SET_A]);
  if (field < FIELD_Y_LENGTH) return axis_field_text(settings.x_axis, field - FIELD_X_LENGTH);
  if (field < FIELD_GRAPH_TYPE) return axis_field_text(settings.y_axis, field - FIELD_Y_LENGTH);
  switch (field) {
    case FIELD_GRAPH_TYPE:
      // A graph type that find_chart_type does not know leaves the field blank.
      if (const ChartType* type = find_chart_type(settings.graph_type)) return type->label;
      return "";
    case FIELD_GRAPH_TITLE: return settings.graph_title;
    case FIELD_X_TITLE: return settings.x_axis.title;
    default: return settings.y_axis.title;
  }
}

}  // namespace

void show_setting(const ChartState& state, int field) {
  if (field < 0 || field >= FIELD_COUNT) return;
  const Field& f = kFields[field];
  std::string text = field_text(state, field);
  // con_write does not stop at the field's end, so a long title is cut here: the graph title
  // starts at column 54 with width 25 and ends at 78, just inside the frame at 79.
  if (static_cast<int>(text.size()) > f.width) text.resize(static_cast<size_t>(f.width));
  // Blanking first removes the tail of a longer earlier value.
  con_fill(f.row, f.column, f.width, ATTR_NORMAL, ' ');
  con_write(f.row, f.column, ATTR_BRIGHT, text.c_str());
}

void draw_main_screen(const ChartState& state) {
  con_clear();
  // Column 80 is one past the last, 79, which keeps the cursor out of sight.
  con_set_cursor(BOTTOM_ROW, 80);
  con_write(0, 34, ATTR_NORMAL, "C O R V I D");
  con_write(1, 16, ATTR_NORMAL, kNotice);
  // The frame ends at row 19 and the rule stands on row 22, leaving rows 20 and 21 free for menus
  // and prompts.
  con_frame(2, 0, 19, 79);
  con_write(3, 28, ATTR_NORMAL, "Current Option Settings");
  con_fill(22, 0, 80, ATTR_NORMAL, 205);
  con_write(BOTTOM_ROW, 9, ATTR_NORMAL, "Use arrow keys or first letter to indicate the desired option");
  con_write(5, 2, ATTR_NORMAL, "Graph type:");
  con_write(5, 41, ATTR_NORMAL, "Graph title:");
  con_write(7, 2, ATTR_NORMAL, "X axis title:");
  con_write(7, 41, ATTR_NORMAL, "Y axis title:");
  con_write(8, 2, ATTR_NORMAL, "X axis length:");
  con_write(8, 41, ATTR_NORMAL, "Y axis length:");
  con_write(9, 2, ATTR_NORMAL, "X axis minimum:");
  con_write(9, 41, ATTR_NORMAL, "Y axis minimum:");
  con_write(10, 2, ATTR_NORMAL, "X axis maximum:");
  con_write(10, 41, ATTR_NORMAL, "Y axis maximum:");
  con_write(11, 2, ATTR_NORMAL, "X axis spacing:");
  con_write(11, 41, ATTR_NORMAL, "Y axis spacing:");
  const char* set_labels[5] = {"Data set A:", "Data set B:", "Data set C:", "Data set D:",
                               "Data set E:"};
  // Rows 13 to 17 must match the first five entries of kFields.
  for (int i = 0; i < 5; ++i) con_write(13 + i, 2, ATTR_NORMAL, set_labels[i]);
  for (int field = 0; field < FIELD_COUNT; ++field) show_setting(state, field);
}

}  // namespace corvid
