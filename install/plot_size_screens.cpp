// GetSize and GetUserSize: the plot size from the module's size table or as
// typed, bounded by the device's dot area.
#include "install/plot_size_screens.h"

#include <cmath>
#include <string>

#include "install/console_output.h"
#include "install/driver_memory.h"
#include "install/messages.h"
#include "install/program_flags.h"
#include "install/question.h"
#include "install/screen_top.h"
#include "install/size_table.h"
#include "platform/pc/crt_format.h"

namespace install {

namespace {

// The longest side the device can draw: its dots over its resolution, cut
// (not rounded) to the three decimals the question shows, so that the limit
// shown is one the user may type.
double side_limit(uint16_t max_dot, float dpi) {
  return std::floor((static_cast<double>(max_dot) + 1.0) * 1000.0 / static_cast<double>(dpi)) / 1000.0;
}

// Asks for one side. 1 with the answer in *side, 0 for an answer that is
// not a size within the limit, -1 for Esc. A limit that is not a number
// takes no answer.
int ask_side(const char* question, double limit, float current, double* side) {
  std::string prompt = platform::crt_format(question, limit);
  std::string defans = platform::crt_format("%.3lf", static_cast<double>(current));
  if (cq(prompt.c_str(), defans.c_str(), 10) == -1) return -1;
  double value = 0.0;
  if (!platform::crt_scan_double(work, &value) || !(value > 0.0 && value <= limit)) return 0;
  *side = value;
  return 1;
}

// A side cut down to a whole multiple of 8 dots, for devices that print in
// bands of 8. The dots are counted in full width rather than the 16 bits
// the count once had, so a side of 32768 dots or more is cut like any other
// instead of wrapping; the limits keep the count within 65536 anyway.
double whole_bands(double side, float dpi) {
  double exact = side * static_cast<double>(dpi) + 0.5;
  if (!(exact >= 0.0 && exact < 2147483648.0)) return side;
  long dots = static_cast<long>(exact);
  if (dots % 8 == 0) return side;
  return static_cast<double>(dots / 8 * 8) / static_cast<double>(dpi);
}

}  // namespace

int GetUserSize() {
  drvdata d = dd();
  double length = 0.0, width = 0.0;
  int answer = ask_side("\r\n\nPlot length (X axis) up to %7.3lf\":", side_limit(d.xmax(), d.xdpi()),
                        d.xwid(), &length);
  if (answer != 1) return answer == -1 ? 1 : 0;
  answer = ask_side("\r\n Plot width (Y axis) up to %7.3lf\":", side_limit(d.ymax(), d.ydpi()), d.ywid(),
                    &width);
  if (answer != 1) return answer == -1 ? 1 : 0;
  if (d.flags() & DF_SIZE8) {
    length = whole_bands(length, d.xdpi());
    width = whole_bands(width, d.ydpi());
  }
  d.set_xwid(static_cast<float>(length));
  d.set_ywid(static_cast<float>(width));
  return 1;
}

void GetSize() {
  for (;;) {
    NewScreen();
    drvdata d = dd();
    bool table = d.sizetab() != 0;
    int n = 1, option = 1;
    if (table) {
      n = sizetab_count();
      for (int k = 0; k < n; ++k) {
        st entry = sizetab_entry(k);
        con_printf("%d.   %6.3lf x %6.3lf   %s\r\n", k + 1, static_cast<double>(entry.x),
                   static_cast<double>(entry.y), st_name(entry));
        if (entry.x == d.xwid() && entry.y == d.ywid()) option = k + 1;
      }
    } else {
      con_printf("1.   %6.3lf x %.3lf\r\n", static_cast<double>(d.xwid()), static_cast<double>(d.ywid()));
    }
    con_printf("%d.   User specified\r\n", n + 1);
    con_puts("Esc  Return to previous menu\r\n\n");
    option = getopt(option, 1, n + 1);
    if (option == -1) return;
    if (option == n + 1) {
      if (GetUserSize() == 0) {
        error("\a\r\nInvalid size");
        continue;
      }
    } else if (table) {
      st entry = sizetab_entry(option - 1);
      d.set_xwid(entry.x);
      d.set_ywid(entry.y);
    }
    flags |= FLAG_CHANGED;
    return;
  }
}

}  // namespace install
