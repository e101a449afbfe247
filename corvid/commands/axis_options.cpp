#include "corvid/commands/axis_options.h"

#include <iterator>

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

// The axis's numbers in the order of its menu (and of its fields on the
// main screen): the prompt for each axis, and the value an empty answer
// gives where there is one.
const struct AxisValue {
  const char* x_prompt;
  const char* y_prompt;
  double AxisSettings::*field;
  bool has_automatic;
  double automatic;
} AXIS_VALUES[] = {
    {"Enter the X axis length in inches: ", "Enter the Y axis length in inches: ", &AxisSettings::length, false, 0},
    {"Enter the X axis lower bound in data units: ", "Enter the Y axis lower bound in data units: ",
     &AxisSettings::lower, true, AUTO_LOWER},
    {"Enter the X axis upper bound in data units: ", "Enter the Y axis upper bound in data units: ",
     &AxisSettings::upper, true, AUTO_UPPER},
    {"Enter the spacing between X axis labels in data units: ",
     "Enter the spacing between Y axis labels in data units: ", &AxisSettings::spacing, true, AUTO_SPACING},
};
constexpr int16_t AXIS_VALUE_COUNT = static_cast<int16_t>(std::size(AXIS_VALUES));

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
    if (last >= 0 && last < AXIS_VALUE_COUNT) {
      const AxisValue& v = AXIS_VALUES[last];
      ask_axis_value(state, x ? v.x_prompt : v.y_prompt, a.*v.field, v.has_automatic, v.automatic,
                     first_field + last);
      continue;
    }
    // Format follows the numbers; Quit ends the menu.
    if (last != AXIS_VALUE_COUNT) return;
    clear_prompt_rows();
    edit_label_format(a.label_format, a.digits);
  }
}

}  // namespace corvid
