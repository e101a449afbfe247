#include "penplot/picture/fixed_point.h"

#include <cmath>
#include <cstdint>

namespace penplot {

void append_thousandths(std::string* out, double value) {
  constexpr double LIMIT = 1e15;  // in thousandths: far beyond any page
  double scaled = value * 1000;
  if (!(scaled > -LIMIT)) scaled = -LIMIT;  // also NaN, which no drawing holds
  if (scaled > LIMIT) scaled = LIMIT;
  const bool negative = scaled < 0;
  uint64_t m = static_cast<uint64_t>(std::fabs(scaled) + 0.5);
  if (m == 0) {
    out->push_back('0');
    return;
  }
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  unsigned fraction = static_cast<unsigned>(m % 1000);
  uint64_t whole = m / 1000;
  if (fraction != 0) {
    int digits = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    for (int i = 0; i < digits; ++i) {
      *--p = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    *--p = '.';
  }
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative) *--p = '-';
  out->append(p, end);
}

}  // namespace penplot
