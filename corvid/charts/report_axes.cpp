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

namespace {

// Every how many slots one label of this width in inches fits.
int stride_for(double slot_width, double wanted) {
  if (!(slot_width > 0) || !std::isfinite(slot_width) || wanted <= slot_width) return 1;
  double stride = std::ceil(wanted / slot_width - 1e-9);
  return stride > 1e6 ? 1000000 : static_cast<int>(stride);
}

}  // namespace

int label_stride(double slot_width, size_t widest, double char_width) {
  // Labels that only touch are apart, as the check for crowded labels
  // takes them.
  return stride_for(slot_width, static_cast<double>(widest) * char_width);
}

// A third of a cell beyond the letters' own spacing tells one label from
// the next.
int side_by_side_stride(double slot_width, size_t widest, double char_width) {
  return stride_for(slot_width, (static_cast<double>(widest) + 1.0 / 3) * char_width);
}

}  // namespace corvid
