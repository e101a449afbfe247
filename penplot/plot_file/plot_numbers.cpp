#include "penplot/plot_file/plot_numbers.h"

#include <cfloat>
#include <cmath>

#include "penplot/plot_file/plot_file_format.h"
#include "platform/pc/crt_format.h"

namespace penplot {

void append_plot_number(std::string& out, double value) { platform::crt_append_fixed(out, value, PLOT_DECIMALS); }

// Written and read back, the same two steps as through a file, so the value
// is the reader's to the last bit.
bool plot_number_as_read(double value, double* read, std::string* refusal) {
  std::string written;
  append_plot_number(written, value);
  const char* end = nullptr;
  double v;
  if (!platform::crt_scan_double(written.c_str(), &v, &end) || *end != '\0' || std::fabs(v) >= DBL_MAX) {
    *refusal = plot_not_finite_refusal(written);
    return false;
  }
  *read = v;
  return true;
}

std::string plot_not_finite_refusal(const std::string& text) { return "not a finite number: \"" + text + "\""; }

bool plot_coordinate_in_bounds(double read) { return std::fabs(read) <= PLOT_MAX_COORDINATE; }

std::string plot_coordinate_refusal(double read) {
  return platform::crt_format("a coordinate beyond %.0f inches: %.3f", PLOT_MAX_COORDINATE, read);
}

}  // namespace penplot
