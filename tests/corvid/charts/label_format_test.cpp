/*
 * Pins the exact text that format_label returns for a format code, a digit count and a value. Each
 * test compares whole strings, so sign, grouping, rounding and the three-digit exponent all count.
 * The tests go from the ordinary formats to digit counts out of range, very long numbers,
 * infinities and unknown codes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "corvid/charts/label_format.h"
#include "corvid/state/chart_state.h"

namespace corvid {
namespace {

struct LabelCase {
  int16_t format;
  int16_t digits;
  double value;
  const char* text;
};

TEST(FormatLabel, TheFourFormats) {
  const LabelCase cases[] = {
      {FORMAT_FIXED, 2, 1234.5, "1234.50"},
      {FORMAT_FIXED, 0, 2.7, "3"},
      {FORMAT_FIXED, 3, -0.05, "-0.050"},
      {FORMAT_SCIENTIFIC, 2, 1234.5, "1.23e+003"},
      {FORMAT_SCIENTIFIC, 3, 0.000125, "1.250e-004"},
      {FORMAT_SCIENTIFIC, 0, 0, "0e+000"},
      {FORMAT_CURRENCY, 2, 1234.5, "$1,234.50"},
      {FORMAT_PERCENT, 1, 12.5, "12.5%"},
      {FORMAT_PERCENT, 2, 12.5, "12.50%"},  // not multiplied by 100
      {FORMAT_PERCENT, 0, 45, "45%"},
  };
  for (const LabelCase& c : cases)
    EXPECT_EQ(format_label(c.format, c.digits, c.value), c.text)
        << c.format << " " << c.digits << " " << c.value;
}

// Rounding comes before grouping: 999.999 becomes 1000.00 and so gains a comma. The minus sign
// stands before the dollar sign and is not counted as a digit, so -123456 gives no comma after the
// sign.
TEST(FormatLabel, CurrencyGroupsThreeDigitsAndIgnoresDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1234.5, "$1,234.50"},
      {-1234.5, "-$1,234.50"},
      {0.5, "$0.50"},
      {123.4, "$123.40"},
      {123456.78, "$123,456.78"},
      {1234567, "$1,234,567.00"},
      {999.999, "$1,000.00"},
      {-0.5, "-$0.50"},
      {12, "$12.00"},
      {-123456, "-$123,456.00"},
      {0, "$0.00"},
  };
  // Digit counts 0, 2 and 7 must all give two decimals.
  for (const auto& c : cases)
    for (int16_t digits : {0, 2, 7})
      EXPECT_EQ(format_label(FORMAT_CURRENCY, digits, c.value), c.text) << c.value;
}

// Counts below 0 act as 0 and counts above 9 as 9, out to both ends of int16_t.
TEST(FormatLabel, DigitsOutsideZeroToNineAreHeldToThatRange) {
  EXPECT_EQ(format_label(FORMAT_FIXED, -1, 3.14159), "3");
  EXPECT_EQ(format_label(FORMAT_FIXED, -32768, 3.14159), "3");
  EXPECT_EQ(format_label(FORMAT_FIXED, 10, 0.5), "0.500000000");
  EXPECT_EQ(format_label(FORMAT_SCIENTIFIC, 32767, 1), "1.000000000e+000");
  EXPECT_EQ(format_label(FORMAT_PERCENT, 12, 1), "1.000000000%");
}

TEST(FormatLabel, LongLabelsAreKeptWhole) {
  EXPECT_EQ(format_label(FORMAT_FIXED, 2, 1e25), "10000000000000000905969664.00");
  EXPECT_EQ(format_label(FORMAT_CURRENCY, 2, 1e25), "$10,000,000,000,000,000,905,969,664.00");
  EXPECT_EQ(format_label(FORMAT_PERCENT, 9, -123456789), "-123456789.000000000%");
  // A sign, 301 digits, the point and two decimals make 305.
  EXPECT_EQ(format_label(FORMAT_FIXED, 2, -1e300).size(), 305u);
}

TEST(FormatLabel, CurrencyOfANumberThatIsNotFinite) {
  // Such a value never comes from an axis, but the grouping must stop at the
  // end of a text without a point.
  EXPECT_EQ(format_label(FORMAT_CURRENCY, 2, std::numeric_limits<double>::infinity()), "$inf");
  EXPECT_EQ(format_label(FORMAT_CURRENCY, 2, -std::numeric_limits<double>::infinity()), "-$inf");
}

TEST(FormatLabel, UnknownFormatCodeWritesFixed) {
  // 2.25 is exact in binary, so one decimal is a true tie, and it goes to the even digit: 2.2, not
  // 2.3.
  EXPECT_EQ(format_label(4, 1, 2.25), "2.2");
  EXPECT_EQ(format_label(-1, 2, 7), "7.00");
}

}  // namespace
}  // namespace corvid
