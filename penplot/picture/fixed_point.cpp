#include "penplot/picture/fixed_point.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace penplot {
namespace {

// Every thousandth as it is written after the whole part: "", ".5", ".25",
// ".125", trailing zeros dropped; the length in the last byte.
struct Fraction {
  char text[4];
  uint8_t size;
};

constexpr std::array<Fraction, 1000> make_fractions() {
  std::array<Fraction, 1000> table{};
  for (unsigned f = 1; f < 1000; ++f) {
    const char digits[3] = {static_cast<char>('0' + f / 100), static_cast<char>('0' + f / 10 % 10),
                            static_cast<char>('0' + f % 10)};
    uint8_t kept = 3;
    while (digits[kept - 1] == '0') --kept;
    table[f].text[0] = '.';
    for (uint8_t i = 0; i < kept; ++i) table[f].text[1 + i] = digits[i];
    table[f].size = static_cast<uint8_t>(kept + 1);
  }
  return table;
}

constexpr std::array<Fraction, 1000> FRACTIONS = make_fractions();

}  // namespace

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
  // Written backwards from the point: the whole part, then its sign.
  char buffer[24];
  char* const point = buffer + 19;
  char* p = point;
  uint64_t whole = m / 1000;
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative) *--p = '-';
  const Fraction& fraction = FRACTIONS[m % 1000];
  std::memcpy(point, fraction.text, 4);
  out->append(p, point + fraction.size);
}

}  // namespace penplot
