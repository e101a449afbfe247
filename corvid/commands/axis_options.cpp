#include "corvid/commands/axis_options.h"

#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"
#include "corvid/shell/main_screen.h"
#include "corvid/shell/menu_tables.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/crt_format.h"

namespace corvid {

namespace {

// One number of the axis. An empty answer gives the field's Automatic value
// where it has one; an answer without a number leaves the field alone.
void ask_axis_value(const ChartState& state, const char* prompt, double& field, bool has_automatic, double automatic,
                    int shown_field) {
  clear_prompt_rows();
  char answer[15];
  prompt_line(PROMPT_ROW, 0, ATTR_BRIGHT, prompt, answer, sizeof answer);
  double value;
  if (answer[0] == '\0') {
    if (has_automatic) field = automatic;
  } else if (platform::crt_scan_double(answer, &value)) {
    field = value;
  }
  show_setting(state, shown_field);
}

}  // namespace

void edit_label_format(int16_t& label_format, int16_t& digits) {
  int16_t choice = run_menu(0, FORMAT_MENU_COUNT, format_menu);
  if (choice < FORMAT_FIXED || choice > FORMAT_PERCENT) return;
  label_format = choice;
  if (choice == FORMAT_CURRENCY) return;
  clear_prompt_rows();
  char answer[16];
  prompt_line(PROMPT_ROW, 0, ATTR_BRIGHT, "Enter the number of digits to the right of the decimal point: ",
              answer, sizeof answer);
  // Every typed number is accepted, and held to the digits a label can show.
  int16_t value;
  if (platform::crt_scan_int(answer, &value)) digits = digits_in_range(value);
}

void edit_axis(ChartState& state, Axis axis) {
  bool x = axis == Axis::X;
  AxisSettings& a = axis_settings(state.settings, axis);
  const MenuItem* menu = x ? x_axis_menu : y_axis_menu;
  // The four fields of an axis stand in the order of its menu.
  int first_field = x ? FIELD_X_LENGTH : FIELD_Y_LENGTH;
  int16_t last = 0;
  for (;;) {
    last = run_menu(last, x ? X_AXIS_MENU_COUNT : Y_AXIS_MENU_COUNT, menu);
    switch (last) {
      case 0:
        ask_axis_value(state, x ? "Enter the X axis length in inches: " : "Enter the Y axis length in inches: ",
                       a.length, false, 0, first_field);
        break;
      case 1:
        ask_axis_value(state, x ? "Enter the X axis lower bound in data units: "
                         : "Enter the Y axis lower bound in data units: ",
                       a.lower, true, AUTO_LOWER, first_field + 1);
        break;
      case 2:
        ask_axis_value(state, x ? "Enter the X axis upper bound in data units: "
                         : "Enter the Y axis upper bound in data units: ",
                       a.upper, true, AUTO_UPPER, first_field + 2);
        break;
      case 3:
        ask_axis_value(state, x ? "Enter the spacing between X axis labels in data units: "
                         : "Enter the spacing between Y axis labels in data units: ",
                       a.spacing, true, AUTO_SPACING, first_field + 3);
        break;
      case 4:
        clear_prompt_rows();
        edit_label_format(a.label_format, a.digits);
        break;
      default:
        return;
    }
  }
}

}  // namespace corvid
