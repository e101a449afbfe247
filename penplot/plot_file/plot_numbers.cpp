#include "penplot/plot_file/plot_numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "penplot/plot_file/plot_file_format.h"
#include "platform/pc/crt_format.h"

namespace penplot {

void append_plot_number(std::string& out, double value) { platform::crt_append_fixed(out, value, PLOT_DECIMALS); }

namespace {

static_assert(PLOT_DECIMALS == 3, "the decimal read back is N / 1000");

// The decimal the writer wrote, [-]digits.ddd, as the reader's strtod takes
// it: with at most 15 digits the digits are an integer N held exactly, and
// N / 1000 in double arithmetic is the quotient correctly rounded, which is
// what strtod gives for the decimal. False for a text it does not cover.
bool read_short_decimal(const std::string& text, double* value) {
  std::size_t i = text[0] == '-' ? 1 : 0;
  uint64_t n = 0;
  int digits = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') continue;
    if (c < '0' || c > '9' || ++digits > 15) return false;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  double v = static_cast<double>(n) / 1000.0;
  *value = text[0] == '-' ? -v : v;
  return true;
}

}  // namespace

// Written and read back, the same two steps as through a file, so the value
// is the reader's to the last bit.
bool plot_number_as_read(double value, double* read, std::string* refusal) {
  std::string written;
  append_plot_number(written, value);
  if (read_short_decimal(written, read)) return true;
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

std::string plot_coordinate_refusal(double read) {
  return platform::crt_format("a coordinate beyond %.0f inches: %.3f", PLOT_MAX_COORDINATE, read);
}

}  // namespace penplot
