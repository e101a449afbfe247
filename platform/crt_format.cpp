/*
 * Builds printf-style text and reads numbers back under fixed rules. crt_format walks the format
 * once, rebuilds each conversion for the host's snprintf, and appends each finished piece to one
 * string; results of e and g conversions pass through widen_exponent on the way. The two scanners
 * skip blanks with crt_is_space, take the longest number the text starts with, and report where
 * they stopped. When they find no number they return false and leave the caller's outputs
 * untouched.
 */
#include "platform/crt_format.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The host writes two exponent digits where the old run-time wrote three.
void widen_exponent(std::string& piece) {
  // Fixed notation has no 'e', so a %g result such as "0.5" leaves here unchanged.
  size_t e = piece.find_first_of("eE");
  if (e == std::string::npos || e + 1 >= piece.size()) return;
  size_t sign = e + 1;
  if (piece[sign] != '+' && piece[sign] != '-') return;
  size_t digits = sign + 1;
  size_t stop = digits;
  while (stop < piece.size() && std::isdigit(static_cast<unsigned char>(piece[stop]))) ++stop;
  size_t count = stop - digits;
  if (count >= 3) return;
  // Pads between the sign and the digits: "1e+05" has two digits, gets one zero and becomes
  // "1e+005".
  piece.insert(digits, 3 - count, '0');
  // A right-justified field keeps its width by giving up leading blanks.
  size_t extra = 3 - count;
  // At most as many blanks go as zeros came in: "  1.5e+05" becomes " 1.5e+005", still nine
  // characters wide.
  while (extra > 0 && !piece.empty() && piece[0] == ' ') {
    piece.erase(0, 1);
    --extra;
  }
}

}  // namespace

std::string crt_format(const char* format, ...) {
  std::string out;
  va_list args;
  va_start(args, format);
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      out.push_back(*p++);
      continue;
    }
    // start stays on the '%' so that the conversion can be rebuilt below, or copied out whole if
    // it is not one handled here.
    const char* start = p++;
    if (*p == '%') {
      out.push_back('%');
      ++p;
      continue;
    }
    while (*p && std::strchr("-+ #0", *p)) ++p;
    bool star_width = false, star_precision = false;
    if (*p == '*') {
      star_width = true;
      ++p;
    } else {
      while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        star_precision = true;
        ++p;
      } else {
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
      }
    }
    // Only the count of l's and the presence of an h are kept; they decide which type va_arg reads
    // further down.
    int longs = 0;
    bool shorts = false;
    while (*p == 'l' || *p == 'h' || *p == 'L') {
      if (*p == 'h') shorts = true;
      if (*p == 'l') ++longs;
      ++p;
    }
    char conv = *p;
    // The format ended inside a conversion: its text is dropped, and break rather than return lets
    // va_end still run.
    if (conv == '\0') break;
    ++p;
    // Rebuild the conversion without length modifiers the host would misread
    // ("%lf" is the same as "%f"), then add the ones it needs.
    std::string spec;
    for (const char* q = start; q < p - 1; ++q)
      if (*q != 'l' && *q != 'h' && *q != 'L') spec.push_back(*q);
    int width = 0, precision = 0;
    // A '*' takes its int before the value, width ahead of precision, so these reads must stay in
    // this order and come before the switch.
    if (star_width) width = va_arg(args, int);
    if (star_precision) precision = va_arg(args, int);
    char buf[512];
    // Passes the starred numbers only where the rebuilt spec still has a '*' for them. The result
    // lands in buf, which holds at most 511 characters and the terminating zero.
    auto emit = [&](auto value, const std::string& full) {
      if (star_width && star_precision)
        std::snprintf(buf, sizeof buf, full.c_str(), width, precision, value);
      else if (star_width)
        std::snprintf(buf, sizeof buf, full.c_str(), width, value);
      else if (star_precision)
        std::snprintf(buf, sizeof buf, full.c_str(), precision, value);
      else
        std::snprintf(buf, sizeof buf, full.c_str(), value);
    };
    std::string piece;
    switch (conv) {
      case 'd':
      case 'i':
        // The type given to va_arg must match what the caller passed, or this and every later
        // argument is misread.
        if (longs >= 2) {
          emit(va_arg(args, long long), spec + "ll" + conv);
        } else if (longs == 1) {
          emit(va_arg(args, long), spec + "l" + conv);
        } else {
          int v = va_arg(args, int);
          // A short arrives promoted to int, so the cast brings back its 16 bits: 65535 under %hd
          // prints as -1.
          if (shorts) v = static_cast<short>(v);
          emit(v, spec + conv);
        }
        piece = buf;
        break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        if (longs >= 2) {
          emit(va_arg(args, unsigned long long), spec + "ll" + conv);
        } else if (longs == 1) {
          emit(va_arg(args, unsigned long), spec + "l" + conv);
        } else {
          unsigned v = va_arg(args, unsigned);
          // The unsigned counterpart: -1 under %hu prints as 65535.
          if (shorts) v = static_cast<unsigned short>(v);
          emit(v, spec + conv);
        }
        piece = buf;
        break;
      case 'c':
        emit(va_arg(args, int), spec + conv);
        piece = buf;
        break;
      case 's': {
        const char* s = va_arg(args, const char*);
        // A bare %s is copied directly, so its length is not bounded by buf. Length modifiers were
        // already stripped, so %hs and %ls come this way too.
        if (!star_width && !star_precision && spec == "%") {
          piece = s ? s : "(null)";
        } else {
          emit(s ? s : "(null)", spec + conv);
          piece = buf;
        }
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G': {
        // The argument is read once into v, because the same value is formatted twice: first to
        // measure, then to write.
        double v = va_arg(args, double);
        // Fixed notation of very large values needs more than the buffer.
        int n;
        std::string full = spec + conv;
        if (star_width && star_precision)
          n = std::snprintf(nullptr, 0, full.c_str(), width, precision, v);
        else if (star_width || star_precision)
          n = std::snprintf(nullptr, 0, full.c_str(), star_width ? width : precision, v);
        else
          n = std::snprintf(nullptr, 0, full.c_str(), v);
        if (n < 0) n = 0;
        // The measured length leaves out the terminating zero, so one more byte is reserved for
        // the write and cut off again afterwards.
        piece.resize(static_cast<size_t>(n) + 1);
        if (star_width && star_precision)
          std::snprintf(piece.data(), piece.size(), full.c_str(), width, precision, v);
        else if (star_width || star_precision)
          std::snprintf(piece.data(), piece.size(), full.c_str(), star_width ? width : precision, v);
        else
          std::snprintf(piece.data(), piece.size(), full.c_str(), v);
        piece.resize(static_cast<size_t>(n));
        if (conv != 'f' && conv != 'F') widen_exponent(piece);
        break;
      }
      default:
        // An unhandled conversion appears in the output as it was written, and no value is taken
        // for it.
        piece.assign(start, p);
        break;
    }
    out += piece;
  }
  va_end(args);
  return out;
}

// The set is fixed here and does not depend on the locale.
bool crt_is_space(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// Accepts decimal notation only: "0x1A" yields 0 and stops at the 'x'.
bool crt_scan_double(const char* text, double* value, const char** end) {
  const char* p = text;
  while (crt_is_space(static_cast<unsigned char>(*p))) ++p;
  const char* number = p;
  if (*p == '+' || *p == '-') ++p;
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" fail.
  int digits = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    ++p;
    ++digits;
  }
  if (*p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
      ++p;
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (*p == 'e' || *p == 'E') {
    // Looks ahead with q and moves p only once an exponent digit is found: "2e+x" yields 2 and
    // ends at the 'e'.
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (std::isdigit(static_cast<unsigned char>(*q))) {
      while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
      p = q;
    }
  }
  // strtod on exactly the accepted text, which holds only the "C" grammar.
  // (The programs never set LC_NUMERIC, so the point is the "C" point.)
  std::string accepted(number, p);
  double v = std::strtod(accepted.c_str(), nullptr);
  *value = v;
  if (end) *end = p;
  return true;
}

// Reads a 16-bit integer that wraps instead of failing on overflow: "40000" gives -25536 and
// "65537" gives 1.
bool crt_scan_int(const char* text, int16_t* value, const char** end) {
  const char* p = text;
  while (crt_is_space(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  uint16_t acc = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    acc = static_cast<uint16_t>(acc * 10u + static_cast<unsigned>(*p - '0'));
    ++p;
  }
  // Negating in unsigned arithmetic keeps the wrap defined, and "-32768" comes out exactly.
  if (negative) acc = static_cast<uint16_t>(0u - acc);
  *value = static_cast<int16_t>(acc);
  if (end) *end = p;
  return true;
}

}  // namespace platform
