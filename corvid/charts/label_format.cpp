#include "corvid/charts/label_format.h"

#include "corvid/state/chart_state.h"
#include "platform/pc/crt_format.h"

namespace corvid {

namespace {

// "$" and a comma before every group of three integer digits, after the
// sign. The work text may also be "inf" or "nan", which has no point: the
// walk stops at its end.
std::string currency_label(double value) {
  std::string w = platform::crt_format("%.2lf", value);
  std::string label;
  size_t pos = 0;
  if (!w.empty() && w[0] == '-') {
    label.push_back('-');
    pos = 1;
  }
  label.push_back('$');
  size_t r = (w.size() - pos) % 3;
  label.append(w, pos, r);
  pos += r;
  if (r == 0 && pos < w.size() && w[pos] != '.') {
    label.append(w, pos, 3);
    pos += 3;
  }
  while (pos < w.size() && w[pos] != '.') {
    label.push_back(',');
    label.append(w, pos, 3);
    pos += 3;
  }
  if (pos < w.size()) label.append(w, pos, std::string::npos);
  return label;
}

}  // namespace

std::string format_label(int16_t format, int16_t digits, double value) {
  // The option screen and a save file hold the count to 0 to 9 already; a
  // state set by other means is held to it here.
  int d = digits_in_range(digits);
  switch (format) {
    case FORMAT_SCIENTIFIC:
      return platform::crt_format("%.*le", d, value);
    case FORMAT_CURRENCY:
      return currency_label(value);
    case FORMAT_PERCENT:
      return platform::crt_format("%.*lf%%", d, value);
    default:
      // Fixed, and any code a save file may bring that names no format.
      return platform::crt_format("%.*lf", d, value);
  }
}

}  // namespace corvid
