/*
 * Turns the packed bytes of a PE body into pen, move and draw steps. decode_pe peeks at a byte to
 * tell a flag from a number and leaves number digits unread for PeDigits, which joins them into a
 * signed value. The two share one read position, and the '7' flag changes the base for what
 * follows it. Coordinates come out divided by the scale in force at that moment.
 */
#include "penplot/device_streams/hpgl_encoded.h"

#include <cmath>

namespace penplot {

namespace {

class PeDigits {
 public:
  explicit PeDigits(std::string_view body) : s_(body) {}

  bool at_end() const { return pos_ >= s_.size(); }
  unsigned char peek() const { return static_cast<unsigned char>(s_[pos_]); }
  void skip() { ++pos_; }
  void seven_bit() { base32_ = true; }

  // The next number, its sign taken from its lowest bit; false at the end.
  bool number(double* value, int* faults) {
    // Each digit weighs 64 (or 32) times the one before. In base 64 the bytes 65 and 194 are
    // digits 2 and 3, the second ending the number: 2 + 3 * 64 = 194, which is even, so the value
    // is +97; 195 would give -97.
    double magnitude = 0, weight = 1;
    while (pos_ < s_.size()) {
      const unsigned char c = static_cast<unsigned char>(s_[pos_++]);
      int digit = -1;
      bool last = false;
      if (base32_) {
        if (c >= 63 && c <= 94)
          digit = c - 63;
        else if (c >= 95 && c <= 126)
          digit = c - 95, last = true;
      } else {
        if (c >= 63 && c <= 126)
          digit = c - 63;
        else if (c >= 191 && c <= 254)
          digit = c - 191, last = true;
      }
      if (digit < 0) {
        ++*faults;
        continue;
      }
      if (weight < 1e15) magnitude += digit * weight;
      weight *= base32_ ? 32 : 64;
      if (last) {
        const double half = std::floor(magnitude / 2);
        *value = std::fmod(magnitude, 2) != 0 ? -half : half;
        return true;
      }
    }
    ++*faults;
    return false;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  bool base32_ = false;
};

}  // namespace

std::vector<PeStep> decode_pe(std::string_view body, int* faults) {
  std::vector<PeStep> steps;
  PeDigits d(body);
  bool up_next = false, absolute_next = false;
  double scale = 1;  // 2 to the power of the fractional bits
  while (!d.at_end()) {
    const unsigned char c = d.peek();
    if (c == '7') {
      d.skip();
      d.seven_bit();
      continue;
    }
    if (c == ':' || c == '>') {
      d.skip();
      double v;
      if (!d.number(&v, faults)) break;
      if (c == ':') {
        steps.push_back({PeStep::PEN, false, v, 0});
      } else {
        // At most 26 fractional bits, HP-GL/2's own bound.
        scale = std::ldexp(1.0, static_cast<int>(std::fmin(std::fabs(v), 26)));
      }
      continue;
    }
    // Both flags wait for the next coordinate pair, which uses them up, so they may come in either
    // order.
    if (c == '<' || c == '=') {
      d.skip();
      (c == '<' ? up_next : absolute_next) = true;
      continue;
    }
    if (c < 63) {
      d.skip();
      if (c > ' ') ++*faults;
      continue;
    }
    double x, y;
    if (!d.number(&x, faults) || !d.number(&y, faults)) break;
    steps.push_back({up_next ? PeStep::MOVE : PeStep::DRAW, absolute_next, x / scale, y / scale});
    up_next = absolute_next = false;
  }
  return steps;
}

}  // namespace penplot
