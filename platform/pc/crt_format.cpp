#include "platform/pc/crt_format.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One conversion of the host's printf, of any length. The caller has taken
// the width away, so the result is never padded.
template <typename T>
std::string host_format(const std::string& spec, T value) {
  int n = std::snprintf(nullptr, 0, spec.c_str(), value);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), spec.c_str(), value);
  out.resize(static_cast<size_t>(n));
  return out;
}

// Wide enough for a 53-bit mantissa times 10^9.
__extension__ typedef unsigned __int128 u128;

constexpr uint64_t POWERS_OF_TEN[10] = {1,      10,      100,      1000,      10000,
                                       100000, 1000000, 10000000, 100000000, 1000000000};

// The common case, a value below 2^53 with at most nine decimals, in plain
// integer arithmetic: the value is m x 2^e exactly, so m x 10^precision
// shifted right by -e, rounded half to even on the bits shifted out, is the
// decimal that printf would write. The digits are laid out backwards in a
// buffer of the caller's and appended at once. Returns false for what it
// does not cover.
bool append_fixed_exact(std::string& out, double v, int precision) {
  if (precision < 0 || precision > 9 || !std::isfinite(v)) return false;
  double magnitude = std::fabs(v);
  if (magnitude >= 9007199254740992.0) return false;  // 2^53
  // magnitude = mantissa / 2^shift, read straight from the bits.
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  int biased = static_cast<int>(bits >> 52);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int shift;
  if (biased == 0) {
    shift = 1074;  // subnormal
  } else {
    mantissa |= uint64_t{1} << 52;
    shift = 1075 - biased;
  }
  if (shift < 0) return false;
  u128 units;
  if (precision <= 3 && shift > 0 && shift < 64) {
    // A plot file's numbers: 2^53 x 10^3 fits 63 bits, so the whole sum
    // stays in one machine word.
    uint64_t scaled = mantissa * POWERS_OF_TEN[precision];
    uint64_t whole = scaled >> shift;
    uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    uint64_t half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    units = whole;
  } else if (magnitude == 0 || shift >= 100) {
    units = 0;  // past 2^-47 x 10^9 it is less than half a unit of the last decimal
  } else if (shift == 0) {
    units = static_cast<u128>(mantissa) * POWERS_OF_TEN[precision];
  } else {
    u128 scaled = static_cast<u128>(mantissa) * POWERS_OF_TEN[precision];
    units = scaled >> shift;
    u128 rest = scaled - (units << shift);
    u128 half = u128{1} << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  }
  // 2^53 x 10^9 has 26 digits; with the point and the sign 28 characters.
  char text[32];
  char* end = text + sizeof text;
  char* p = end;
  int n = 0;
  // Mostly the units fit 64 bits, whose division is far cheaper.
  while (units > UINT64_MAX) {
    *--p = static_cast<char>('0' + static_cast<int>(units % 10));
    units /= 10;
    if (++n == precision) *--p = '.';
  }
  auto small = static_cast<uint64_t>(units);
  do {
    *--p = static_cast<char>('0' + static_cast<int>(small % 10));
    small /= 10;
    if (++n == precision) *--p = '.';
  } while (small != 0 || n <= precision);
  if (std::signbit(v)) *--p = '-';
  out.append(p, static_cast<size_t>(end - p));
  return true;
}

// Appends "%.Nf" of a finite value without flags or width. std::to_chars
// gives printf's digits in the "C" locale (the binary value exactly rounded)
// at a fraction of a printf's cost, which the plot file of a large chart,
// thousands of numbers, feels.
bool append_fixed(std::string& out, double v, int precision) {
  if (append_fixed_exact(out, v, precision)) return true;
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
  if (ec != std::errc()) return false;
  out.append(buf, end);
  return true;
}

// A conversion of a finite double without flags, the way printf writes it:
// std::to_chars with a precision writes printf's digits in the "C" locale,
// without printf's cost of reading a format and taking its locale. E and G
// are e and g in capitals. False for what it does not cover.
bool own_float(std::string& piece, char conv, double v, int precision) {
  if (!std::isfinite(v)) return false;
  if (precision < 0) precision = 6;
  if ((conv == 'f' || conv == 'F') && append_fixed_exact(piece, v, precision)) return true;
  std::chars_format form = std::chars_format::general;
  if (conv == 'f' || conv == 'F') form = std::chars_format::fixed;
  if (conv == 'e' || conv == 'E') form = std::chars_format::scientific;
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, form, precision);
  if (ec != std::errc()) return false;
  if (conv == 'E' || conv == 'G')
    for (char* c = buf; c != end; ++c)
      if (*c == 'e') *c = 'E';
  piece.assign(buf, end);
  return true;
}

// An integer conversion without flags or precision: d, i and u in decimal,
// x and X in hexadecimal, o in octal.
template <typename T>
std::string own_integer(char conv, T v) {
  const int base = conv == 'x' || conv == 'X' ? 16 : conv == 'o' ? 8 : 10;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, base);
  if (conv == 'X')
    for (char* c = buf; c != end; ++c)
      if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  return std::string(buf, end);
}

// The host writes two exponent digits where the old run-time wrote three.
void widen_exponent(std::string& piece) {
  size_t e = piece.find_first_of("eE");
  if (e == std::string::npos || e + 1 >= piece.size()) return;
  size_t sign = e + 1;
  if (piece[sign] != '+' && piece[sign] != '-') return;
  size_t digits = sign + 1;
  size_t stop = digits;
  while (stop < piece.size() && is_digit(piece[stop])) ++stop;
  if (stop - digits < 3) piece.insert(digits, 3 - (stop - digits), '0');
}

// Pads a converted piece to the field width the way printf would have: on
// the right for '-', with zeros after the sign and any 0x for a numeric
// conversion with '0', else with blanks on the left. Done here rather than by
// the host because the widened exponent changes the length.
void pad(std::string& piece, size_t width, bool left, bool zeros) {
  if (piece.size() >= width) return;
  size_t fill = width - piece.size();
  if (left) {
    piece.append(fill, ' ');
  } else if (zeros) {
    size_t at = 0;
    if (at < piece.size() && (piece[at] == '-' || piece[at] == '+' || piece[at] == ' ')) ++at;
    if (at + 1 < piece.size() && piece[at] == '0' && (piece[at + 1] == 'x' || piece[at + 1] == 'X'))
      at += 2;
    piece.insert(at, fill, '0');
  } else {
    piece.insert(0, fill, ' ');
  }
}

}  // namespace

std::string crt_vformat(const char* format, va_list args) {
  std::string out;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      out.push_back(*p++);
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out.push_back('%');
      ++p;
      continue;
    }
    // Flags other than '-' and '0' go to the host; those two are ours (pad).
    std::string flags;
    bool left = false, zeros = false;
    while (*p && std::strchr("-+ #0", *p)) {
      if (*p == '-')
        left = true;
      else if (*p == '0')
        zeros = true;
      else
        flags.push_back(*p);
      ++p;
    }
    long width = 0;
    if (*p == '*') {
      int w = va_arg(args, int);
      if (w < 0) {
        left = true;
        w = -w;
      }
      width = w;
      ++p;
    } else {
      while (is_digit(*p)) width = width * 10 + (*p++ - '0');
    }
    int precision = -1;
    if (*p == '.') {
      ++p;
      precision = 0;
      if (*p == '*') {
        int pr = va_arg(args, int);
        precision = pr < 0 ? -1 : pr;
        ++p;
      } else {
        while (is_digit(*p)) precision = precision * 10 + (*p++ - '0');
      }
    }
    int longs = 0;
    bool shorts = false, long_double = false;
    while (*p == 'l' || *p == 'h' || *p == 'L') {
      if (*p == 'h') shorts = true;
      if (*p == 'l') ++longs;
      if (*p == 'L') long_double = true;
      ++p;
    }
    char conv = *p;
    if (conv == '\0') {
      out.append(start, p);
      break;
    }
    ++p;
    auto spec = [&] {
      std::string s = "%" + flags;
      if (precision >= 0) s += "." + std::to_string(precision);
      return s;
    };
    std::string piece;
    bool numeric = true;
    // Flags and an integer's precision are left to the host's printf.
    const bool plain = flags.empty() && precision < 0;
    switch (conv) {
      case 'd':
      case 'i':
        if (longs >= 2) {
          const long long v = va_arg(args, long long);
          piece = plain ? own_integer(conv, v) : host_format(spec() + "ll" + conv, v);
        } else if (longs == 1) {
          const long v = va_arg(args, long);
          piece = plain ? own_integer(conv, v) : host_format(spec() + "l" + conv, v);
        } else {
          int v = va_arg(args, int);
          if (shorts) v = static_cast<short>(v);
          piece = plain ? own_integer(conv, v) : host_format(spec() + conv, v);
        }
        // With a precision printf pads integers with blanks, not zeros.
        if (precision >= 0) zeros = false;
        break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        if (longs >= 2) {
          const unsigned long long v = va_arg(args, unsigned long long);
          piece = plain ? own_integer(conv, v) : host_format(spec() + "ll" + conv, v);
        } else if (longs == 1) {
          const unsigned long v = va_arg(args, unsigned long);
          piece = plain ? own_integer(conv, v) : host_format(spec() + "l" + conv, v);
        } else {
          unsigned v = va_arg(args, unsigned);
          if (shorts) v = static_cast<unsigned short>(v);
          piece = plain ? own_integer(conv, v) : host_format(spec() + conv, v);
        }
        if (precision >= 0) zeros = false;
        break;
      case 'c':
        numeric = false;
        piece.assign(1, static_cast<char>(va_arg(args, int)));
        break;
      case 's': {
        numeric = false;
        const char* s = va_arg(args, const char*);
        if (!s) s = "(null)";
        size_t n = std::strlen(s);
        if (precision >= 0 && static_cast<size_t>(precision) < n) n = static_cast<size_t>(precision);
        piece.assign(s, n);
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G': {
        double v = long_double ? static_cast<double>(va_arg(args, long double)) : va_arg(args, double);
        if (!flags.empty() || !own_float(piece, conv, v, precision)) piece = host_format(spec() + conv, v);
        if (conv != 'f' && conv != 'F') widen_exponent(piece);
        if (!std::isfinite(v)) zeros = false;
        break;
      }
      default:
        // Not a conversion we know: written as it stands.
        numeric = false;
        piece.assign(start, p);
        width = 0;
        break;
    }
    pad(piece, static_cast<size_t>(width), left, zeros && numeric && !left);
    out += piece;
  }
  return out;
}

void crt_append_fixed(std::string& out, double v, int precision) {
  if (std::isfinite(v) && append_fixed(out, v, precision)) return;
  out += host_format("%." + std::to_string(precision) + "f", v);
}

std::string crt_format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = crt_vformat(format, args);
  va_end(args);
  return out;
}

bool crt_is_space(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool crt_scan_double(const char* text, double* value, const char** end) {
  const char* p = text;
  while (crt_is_space(static_cast<unsigned char>(*p))) ++p;
  const char* number = p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  int digits = 0, decimals = 0;
  uint64_t whole = 0;  // the digits as one integer, while they are few
  while (is_digit(*p)) {
    whole = whole * 10 + static_cast<uint64_t>(*p++ - '0');
    ++digits;
  }
  if (*p == '.') {
    ++p;
    while (is_digit(*p)) {
      whole = whole * 10 + static_cast<uint64_t>(*p++ - '0');
      ++digits;
      ++decimals;
    }
  }
  if (digits == 0) return false;
  bool exponent = false;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (is_digit(*q)) {
      while (is_digit(*q)) ++q;
      p = q;
      exponent = true;
    }
  }
  if (!exponent && digits <= 15) {
    // At most 15 digits are an integer held exactly, and so is 10^decimals:
    // their quotient, correctly rounded, is strtod's value of the decimal.
    static constexpr double POWERS[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double v = static_cast<double>(whole) / POWERS[decimals];
    *value = negative ? -v : v;
    if (end) *end = p;
    return true;
  }
  // strtod on exactly the accepted text, which holds only the "C" grammar.
  // (The programs never set LC_NUMERIC, so the point is the "C" point.)
  std::string accepted(number, p);
  double v = std::strtod(accepted.c_str(), nullptr);
  // A number too large for a double stays a number, the largest of its sign:
  // an infinity would reach the settings and the chart arithmetic.
  if (std::isinf(v)) v = v > 0 ? DBL_MAX : -DBL_MAX;
  *value = v;
  if (end) *end = p;
  return true;
}

bool crt_scan_int(const char* text, int16_t* value, const char** end) {
  const char* p = text;
  while (crt_is_space(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (!is_digit(*p)) return false;
  // A 16-bit accumulator, as the old run-time's: an answer of more digits
  // than fit wraps around instead of overflowing.
  uint16_t acc = 0;
  while (is_digit(*p)) {
    acc = static_cast<uint16_t>(acc * 10u + static_cast<unsigned>(*p - '0'));
    ++p;
  }
  if (negative) acc = static_cast<uint16_t>(0u - acc);
  *value = static_cast<int16_t>(acc);
  if (end) *end = p;
  return true;
}

}  // namespace platform
