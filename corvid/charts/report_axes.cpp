#include "corvid/charts/report_axes.h"

#include <cmath>

namespace corvid {

int step_digits(double step) {
  step = std::fabs(step);
  if (!(step > 0) || !std::isfinite(step)) return 0;
  for (int d = 0; d < 9; ++d) {
    double scaled = step * std::pow(10.0, d);
    if (std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled) return d;
  }
  return 9;
}

int label_stride(double slot_width, size_t widest, double char_width) {
  // Labels that only touch are apart, as the check for crowded labels
  // takes them.
  const double wanted = static_cast<double>(widest) * char_width;
  if (!(slot_width > 0) || !std::isfinite(slot_width) || wanted <= slot_width) return 1;
  double stride = std::ceil(wanted / slot_width - 1e-9);
  return stride > 1e6 ? 1000000 : static_cast<int>(stride);
}

}  // namespace corvid
