/*
 * Checks the project's own printf-style formatting and number scanning against fixed texts and
 * against the host's C library. Formatting must give the host's bytes except that exponents have
 * at least three digits, and crt_append_fixed must agree with the fixed-point conversion. The
 * scanners take the longest valid number at the start of a text, report where it ends, and leave
 * the caller's value alone when there is none. Out-of-range input has its own rules: doubles are
 * held to the largest finite value, integers wrap to 16 bits.
 */
#include "platform/pc/crt_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/random_decimals.h"

namespace {

using platform::crt_format;
using platform::crt_scan_double;
using platform::crt_scan_int;

// The third exponent digit is padding, so 1e6 gives 1e+006 while 1e-300 is unchanged. The choice
// %g makes between the two styles still follows the exponent's value: 0.0001 stays fixed and
// 0.00001 becomes 1e-005.
TEST(CrtFormat, RealsWriteThreeExponentDigits) {
  const struct {
    std::string got;
    const char* want;
  } cases[] = {
      {crt_format("%f", 6.0), "6.000000"},
      {crt_format("%.2f", 6.0), "6.00"},
      {crt_format("%f", -2.5), "-2.500000"},
      {crt_format("%f", 1e25), "10000000000000000905969664.000000"},
      {crt_format("%e", 9.9e30), "9.900000e+030"},
      {crt_format("%e", -9.9e30), "-9.900000e+030"},
      {crt_format("%e", 0.0), "0.000000e+000"},
      {crt_format("%e", 1e-300), "1.000000e-300"},
      {crt_format("%E", 1500.0), "1.500000E+003"},
      {crt_format("%g", 1e6), "1e+006"},
      {crt_format("%g", 1000001.0), "1e+006"},
      {crt_format("%g", 2.0 / 3.0), "0.666667"},
      {crt_format("%g", 12.5), "12.5"},
      {crt_format("%g", 100.0), "100"},
      {crt_format("%g", 0.0001), "0.0001"},
      {crt_format("%g", 0.00001), "1e-005"},
      {crt_format("%.3g", 1230.0), "1.23e+003"},
      {crt_format("%G", 2e-7), "2E-007"},
      {crt_format("%lf %le", 1.5, 1.5), "1.500000 1.500000e+000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Fixed-point numbers have a fast path of their own; it must give the host
// printf's digits, rounding of exact binary ties and signs included.
TEST(CrtFormat, FixedPointMatchesTheHostDigitForDigit) {
  // 1.0625 to three decimals is an exact tie and goes to the even digit, 1.062. -0.0004 to three
  // decimals rounds to nothing but keeps its sign, -0.000.
  const double values[] = {0.0,     -0.0,     0.0005,   0.0015,   2.0005,  -0.0004,
                           1.0625,  2.5e-4,   0.1,      -0.05,    1234.5,  12.3456,
                           1e-320,  DBL_MAX,  -DBL_MAX, 9.9e30,   1e15 + 0.5, 0.9995};
  for (double v : values)
    for (int precision : {0, 1, 3, 6, 12}) {
      // DBL_MAX has 309 digits before the point; with a sign, the point, 12 decimals and the
      // terminator that is 324 bytes.
      char want[400];
      std::snprintf(want, sizeof want, "%.*f", precision, v);
      EXPECT_EQ(crt_format("%.*lf", precision, v), want) << v << " to " << precision;
      // The writer without a format appends the very same bytes.
      std::string appended = "MA ";
      platform::crt_append_fixed(appended, v, precision);
      EXPECT_EQ(appended, std::string("MA ") + want) << v << " to " << precision;
    }
  // A sweep over magnitudes and precisions, exact halves of the last decimal
  // included, where a shortcut through floating-point products would slip.
  std::mt19937_64 random(20261223);
  // The sweep stops after five mismatches, so that a broken conversion does not flood the log. The
  // generator's seed is fixed, which makes a failure repeatable.
  int mismatches = 0;
  for (int i = 0; i < 200000 && mismatches < 5; ++i) {
    int precision = static_cast<int>(random() % 10);
    double v;
    switch (i % 4) {
      case 0:  // any bits at all, over the whole range
        // Random bits can also spell an infinity or a NaN; those are drawn again, as this sweep
        // compares digits.
        do {
          uint64_t bits = random();
          std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        break;
      case 1:  // plot-sized values
        // The integer is below 2^53 and so exact in a double, and ldexp only moves its binary
        // point. The value therefore carries up to 53 significant bits with up to 59 of them
        // behind the point.
        v = std::ldexp(static_cast<double>(random() % (1ull << 53)), -static_cast<int>(random() % 60));
        break;
      case 2:  // halves of the last decimal, exact in binary where they can be
        // With precision 0 this gives 2.5, a true tie that must print as 2. With precision 1 the
        // same draw gives 0.25, also exact, but a draw of 0 gives 0.05, which binary cannot hold
        // and which must round by its real value.
        v = (static_cast<double>(random() % 200000) + 0.5) / std::pow(10.0, precision);
        break;
      default:  // multiples of powers of two near decimal boundaries
        // Ten binary places end in at most ten decimals, so at lower precisions exact ties turn up
        // here as well.
        v = static_cast<double>(random() % 100000) / 1024.0;
        break;
    }
    if (random() % 2) v = -v;
    char want[400];
    std::snprintf(want, sizeof want, "%.*f", precision, v);
    std::string got = crt_format("%.*lf", precision, v);
    std::string appended;
    platform::crt_append_fixed(appended, v, precision);
    if (got != want || appended != want) {
      ++mismatches;
      ADD_FAILURE() << std::hexfloat << v << " to " << precision << ": " << got << " and " << appended << " not " << want;
    }
  }
  EXPECT_EQ(crt_format("MA %.3lf %.3lf\n", 1.0, -0.25), "MA 1.000 -0.250\n");
  // An infinity is written as a word whatever the precision, in both the format and the append
  // routine.
  EXPECT_EQ(crt_format("%.3f|%f", 1.0 / 0.0, -1.0 / 0.0), "inf|-inf");
  std::string infinite;
  platform::crt_append_fixed(infinite, -1.0 / 0.0, 3);
  EXPECT_EQ(infinite, "-inf");
}

// The host's printf of one conversion, its exponent widened to three digits:
// what crt_format wrote when it handed every number to printf.
std::string host_with_wide_exponent(const char* spec, ...) __attribute__((format(printf, 1, 2)));
// Widens the exponent after formatting: in 1e+06 two digits follow the sign, so one zero is
// inserted there to give 1e+006. Padding is not worked out again, so a field width on an exponent
// conversion would come out too wide; callers here give widths only to integers and fixed-point
// numbers.
std::string host_with_wide_exponent(const char* spec, ...) {
  // vsnprintf cuts what does not fit without a word. The longest line asked for writes DBL_MAX in
  // four conversions, two of them with all 309 digits, and stays well below this size.
  char text[2048];
  va_list args;
  va_start(args, spec);
  std::vsnprintf(text, sizeof text, spec, args);
  va_end(args);
  std::string s = text;
  for (std::size_t e = s.find_first_of("eE"); e != std::string::npos; e = s.find_first_of("eE", e + 1)) {
    // An e without a sign after it is no exponent but, for instance, a hexadecimal digit from %x.
    if (e + 1 >= s.size() || (s[e + 1] != '+' && s[e + 1] != '-')) continue;
    const std::size_t digits = s.find_first_not_of("0123456789", e + 2);
    const std::size_t count = (digits == std::string::npos ? s.size() : digits) - (e + 2);
    if (count < 3) s.insert(e + 2, 3 - count, '0');
  }
  return s;
}

// Numbers are written by our own conversions, not the host's printf; they
// must give its bytes for the values where conversions go wrong: carries
// through every digit, halves rounded to even, the edges of %g's switch to
// an exponent, exponents of one to three digits, subnormals, negative zero,
// the largest and smallest integers.
TEST(CrtFormat, OwnConversionsWriteThePrintfBytes) {
  // 999999.5 shows why %g must round before it picks a style. At six digits the tie goes up to
  // 1000000, whose exponent 6 is no longer below the precision, so the result is 1e+006 and not a
  // fixed number.
  const double reals[] = {0.0,     -0.0,    0.5,        1.5,       2.5,      -2.5,      0.125,   0.0625,
                          9.9995,  0.99995, 9.999999e5, 999999.5,  99999.95, 1e-5,      1.5e-5,  0.0001,
                          0.00095, 1e15,    123456789.125, 9.999999e22, 1e100, 1.7e308, DBL_MAX, DBL_MIN,
                          5e-324,  0.1,     1.0 / 3,    -2.0 / 3,  4503599627370495.5, 9007199254740993.0,
                          1e21,    -1e-300, 65535.99951};
  // For %g a precision of 0 counts as 1, and 17 digits are enough to tell any two doubles apart.
  const int precisions[] = {0, 1, 2, 3, 5, 6, 9, 10, 17};
  const char* conversions[] = {"f", "e", "E", "g", "G", "F"};
  int checked = 0;
  for (const char* conv : conversions)
    for (int precision : precisions)
      for (double v : reals) {
        const std::string spec = std::string("%.*") + conv;
        const std::string want = host_with_wide_exponent(spec.c_str(), precision, v);
        EXPECT_EQ(crt_format(spec.c_str(), precision, v), want) << spec << " of " << std::hexfloat << v << " to " << precision;
        ++checked;
      }
  for (double v : reals) {
    // Several conversions in one call also show that each takes just its own argument, and that
    // the default precision of six applies where none is given.
    EXPECT_EQ(crt_format("%g|%e|%f|%08.2f", v, v, v, v), host_with_wide_exponent("%g|%e|%f|%08.2f", v, v, v, v)) << v;
  }
  // Six conversions, nine precisions and 33 values make 1782 comparisons; the bound catches lists
  // that have shrunk too far to mean much.
  EXPECT_GT(checked, 1000);

  const long long integers[] = {0, 1, -1, 9, 10, 32767, -32768, 65535, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN};
  for (long long v : integers) {
    // The narrowing is wanted: INT64_MAX becomes -1 as an int, and 65535 becomes -1 as a short, so
    // each length modifier meets its own edge values. The unnarrowed value goes to the long
    // conversions below.
    const int i = static_cast<int>(v);
    const unsigned u = static_cast<unsigned>(v);
    const short h = static_cast<short>(v);
    const unsigned short hu = static_cast<unsigned short>(v);
    EXPECT_EQ(crt_format("%d %i %hd %5d %-5d|", i, i, h, i, i),
              host_with_wide_exponent("%d %i %hd %5d %-5d|", i, i, h, i, i)) << v;
    EXPECT_EQ(crt_format("%u %x %X %o %hu", u, u, u, u, hu), host_with_wide_exponent("%u %x %X %o %hu", u, u, u, u, hu))
        << v;
    EXPECT_EQ(crt_format("%lld %llx %lo %ld", v, static_cast<unsigned long long>(v), static_cast<unsigned long>(v),
                         static_cast<long>(v)),
              host_with_wide_exponent("%lld %llx %lo %ld", v, static_cast<unsigned long long>(v),
                                      static_cast<unsigned long>(v), static_cast<long>(v)))
        << v;
  }
}

// Width is applied after the exponent is widened. 1.500000e+000 has 13 characters, so a width of
// 15 adds two blanks; padding the host's 12 characters first would add three and end at 16. Zeros
// go between the sign and the digits, and a negative width passed for * means left-justified.
TEST(CrtFormat, FieldWidthCountsTheWidenedExponent) {
  const struct {
    std::string got;
    const char* want;
  } cases[] = {
      {crt_format("[%15e]", 1.5), "[  1.500000e+000]"},
      {crt_format("[%-15e]", 1.5), "[1.500000e+000  ]"},
      {crt_format("[%015e]", -1.5), "[-01.500000e+000]"},
      {crt_format("[%+15e]", 1.5), "[ +1.500000e+000]"},
      {crt_format("[%*.*e]", 12, 2, 1.5), "[   1.50e+000]"},
      {crt_format("[%*g]", -8, 1e6), "[1e+006  ]"},
      {crt_format("[%8g]", 1e6), "[  1e+006]"},
      {crt_format("[%08.2f]", -3.14159), "[-0003.14]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CrtFormat, IntegersTextsAndPercent) {
  std::string long_text(600, 'x');
  // An int given to %hd is taken as the short it converts to. GCC takes no
  // pragma inside the braced list below, so this one is formatted here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  const std::string short_of_int = crt_format("%hd", 70000);
#pragma GCC diagnostic pop
  // Precision and width act in turn: %5.3d first makes 007 of 7, then pads it to five. 70000 as a
  // short is 70000 - 65536 = 4464. Width is only a minimum, so the text of 600 characters must
  // come through whole.
  const struct {
    std::string got;
    std::string want;
  } cases[] = {
      {crt_format("%d points", 12), "12 points"},
      {crt_format("[%5d|%-5d|%05d]", -42, 42, -42), "[  -42|42   |-0042]"},
      {crt_format("[%5.3d]", 7), "[  007]"},
      {short_of_int, "4464"},
      {crt_format("%x %X %o %u", 255u, 255u, 8u, 7u), "ff FF 10 7"},
      {crt_format("%ld %lld", -5L, 1LL << 40), "-5 1099511627776"},
      {crt_format("#%#x", 255u), "#0xff"},
      {crt_format("[%08x]", 255u), "[000000ff]"},
      {crt_format("\"%s\" [%-6s] [%6s] [%.3s]", "DS", "ab", "ab", "abcdef"),
       "\"DS\" [ab    ] [    ab] [abc]"},
      {crt_format("%c%c", 'D', 26), "D\x1A"},
      {crt_format("100%%"), "100%"},
      {crt_format("%3s", long_text.c_str()), long_text},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// A message routine of a program that hands its own arguments on.
std::string relay(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string relay(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = platform::crt_vformat(format, args);
  // Once crt_vformat has read from the list its position is unknown here, so it may only be ended,
  // not read again.
  va_end(args);
  return out;
}

// Each * takes an int of its own from the list before the value it applies to. Missing one would
// shift all later arguments, which is why the text and the character stand at the two ends.
TEST(CrtFormat, AnArgumentListHandedOnFormatsTheSame) {
  EXPECT_EQ(relay("%s %*d|%.*f|%e|%c", "at", 4, 12, 2, 0.126, 1e6, 'x'), "at   12|0.13|1.000000e+006|x");
  EXPECT_EQ(relay("%-30.30s|", "Printer"), std::string("Printer") + std::string(23, ' ') + "|");
}

// An exponent counts only if digits follow it, so 1e+ reads as 1 and leaves e+ for the caller.
// Hexadecimal is not read, so 0x1A gives 0 and stops at the x. A comma ends the number, and the
// words for infinity and NaN are no numbers at all.
TEST(CrtScanDouble, ReadsOnlyTheDataFileGrammar) {
  const struct {
    const char* text;
    bool ok;
    double value;
    const char* rest;  // what follows the number
  } cases[] = {
      {"12abc", true, 12, "abc"},
      {"  -1.5e3x", true, -1500, "x"},
      {" \t\n\v\f\r7", true, 7, ""},
      {"+3", true, 3, ""},
      {".5", true, 0.5, ""},
      {"5.", true, 5, ""},
      {"1E-2", true, 0.01, ""},
      {"1e", true, 1, "e"},
      {"1e+", true, 1, "e+"},
      {"2e-x", true, 2, "e-x"},
      {"1,5", true, 1, ",5"},
      {"1.2.3", true, 1.2, ".3"},
      {"0x1A", true, 0, "x1A"},
      {"007", true, 7, ""},
      {".", false, 0, nullptr},
      {"-", false, 0, nullptr},
      {"+.e5", false, 0, nullptr},
      {"", false, 0, nullptr},
      {"   ", false, 0, nullptr},
      {"e5", false, 0, nullptr},
      {"inf", false, 0, nullptr},
      {"-infinity", false, 0, nullptr},
      {"nan", false, 0, nullptr},
      {"NAN(1)", false, 0, nullptr},
      {"abc", false, 0, nullptr},
  };
  for (const auto& c : cases) {
    // None of the cases has the value -77, so finding it afterwards proves that nothing was
    // stored.
    double value = -77.0;
    const char* end = nullptr;
    bool ok = crt_scan_double(c.text, &value, &end);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
      EXPECT_STREQ(end, c.rest) << c.text;
    } else {
      EXPECT_EQ(value, -77.0) << c.text << ": a failed conversion stores nothing";
      EXPECT_EQ(end, nullptr) << c.text;
    }
  }
}

// Too large is still a success, with the largest finite value in place of strtod's infinity, and
// too small gives 0. The 400 nines overflow by their digits alone, without an exponent. The end
// pointer is optional and left out here.
TEST(CrtScanDouble, ValuesBeyondRangeStayFinite) {
  double value = 0;
  ASSERT_TRUE(crt_scan_double("1e999", &value));
  EXPECT_EQ(value, DBL_MAX);
  ASSERT_TRUE(crt_scan_double("-1e999", &value));
  EXPECT_EQ(value, -DBL_MAX);
  ASSERT_TRUE(crt_scan_double("1e-999", &value));
  EXPECT_EQ(value, 0.0);
  std::string digits(400, '9');
  ASSERT_TRUE(crt_scan_double(digits.c_str(), &value));
  EXPECT_EQ(value, DBL_MAX);
}

// Every decimal as the C library's strtod reads it, to the bit: the short
// ones the scan reads itself, the rest strtod reads for it.
TEST(CrtScanDouble, ReadsEveryDecimalAsStrtodDoes) {
  // 9007199254740993 is 2^53 + 1, halfway between two doubles, and must become the even one,
  // 9007199254740992. The values with 15 and 16 digits lie near the limit up to which every
  // integer is exact.
  std::vector<std::string> numbers = {"0", "-0", "-0.000", "+0.0", "1.", ".5", "-.5", "0.1", "0.3", "2.675",
                                      "-9999.999", "123456789012345", "1234567890123456", "0.000000000000001",
                                      "000000000000001.5", "9007199254740993", "99999999999999.9", "4.35e0"};
  for (const std::string& number : corvid_test::random_decimals(17, 20000, 18)) numbers.push_back(number);
  for (const std::string& number : numbers) {
    double value = 0;
    const char* end = nullptr;
    ASSERT_TRUE(crt_scan_double(number.c_str(), &value, &end)) << number;
    EXPECT_EQ(*end, '\0') << number;
    const double expected = std::strtod(number.c_str(), nullptr);
    // Bytes are compared because == takes -0 and 0 as equal, and the sign of -0.000 must survive.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << number << ": " << value << " " << expected;
  }
}

// The result is the low 16 bits of the whole number: 32768 wraps to -32768 and 65536 to 0. 10^26
// is a multiple of 65536, so 26 nines leave -1, the 0xFFFF below. A point or an exponent ends the
// number, and a blank after the sign makes it fail.
TEST(CrtScanInt, ReadsSixteenBitsWithoutOverflow) {
  const struct {
    const char* text;
    bool ok;
    int16_t value;
    const char* rest;
  } cases[] = {
      {"3.9", true, 3, ".9"},
      {"  -12x", true, -12, "x"},
      {"+7", true, 7, ""},
      {"32767", true, 32767, ""},
      {"32768", true, -32768, ""},
      {"-32768", true, -32768, ""},
      {"65536", true, 0, ""},
      {"70000", true, 4464, ""},
      {"-70000", true, -4464, ""},
      {"99999999999999999999999999", true, static_cast<int16_t>(0xFFFF), ""},
      {"0x10", true, 0, "x10"},
      {"1e3", true, 1, "e3"},
      {"", false, 0, nullptr},
      {"-", false, 0, nullptr},
      {"- 5", false, 0, nullptr},
      {".5", false, 0, nullptr},
      {"abc", false, 0, nullptr},
  };
  for (const auto& c : cases) {
    int16_t value = -77;
    const char* end = nullptr;
    bool ok = crt_scan_int(c.text, &value, &end);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
      EXPECT_STREQ(end, c.rest) << c.text;
    } else {
      EXPECT_EQ(value, -77) << c.text;
    }
  }
}

}  // namespace
