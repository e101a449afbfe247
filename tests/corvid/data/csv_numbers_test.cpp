// A CSV cell's number is the one the general conversion gives, to the last
// bit, whether it takes the short way (a whole number of digits and a power
// of ten that are both exact) or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "corvid/data/csv_survey.h"
#include "platform/pc/crt_format.h"

namespace {

// What the general conversion makes of a whole cell, or false.
bool general(const std::string& cell, double* value) {
  const char* end = nullptr;
  return platform::crt_scan_double(cell.c_str(), value, &end) && *end == '\0';
}

void expect_same(const std::string& cell) {
  double want = 0, got = 0;
  const bool want_ok = general(cell, &want);
  ASSERT_EQ(corvid::cell_number(cell, &got), want_ok) << cell;
  if (want_ok) {
    uint64_t a, b;
    std::memcpy(&a, &want, sizeof a);
    std::memcpy(&b, &got, sizeof b);
    EXPECT_EQ(a, b) << cell;
  }
}

TEST(CsvNumbers, TheShortWayGivesWhatTheGeneralConversionGives) {
  const std::vector<std::string> cells = {
      "0", "-0", "+7", "12.5", "-12.50", ".5", "5.", "0.1", "0.3", "1e22", "1e23", "1e-22", "1e-23", "3e4",
      "2.5E-3", "9007199254740992", "9007199254740993", "9007199254740991.5", "900719925474099.9",
      "0.000000000000000000001", "123456789012345678901234567890", "1e", "1e+", "-", ".", "", " 5", "5 ", "0x10",
      "1e309", "-1e309", "nan", "inf", "1,5", "1.2.3", "--1", "4e0005", "1e-400", "17976931348623157e292"};
  for (const std::string& cell : cells) expect_same(cell);
  // And numbers as files write them: decimals of every length and
  // exponents on either side of the exact powers.
  std::mt19937_64 random(20261226);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t digits = random() >> (random() % 64);
    const int point = static_cast<int>(random() % 20);
    std::string text = std::to_string(digits);
    if (point < static_cast<int>(text.size())) text.insert(text.size() - static_cast<size_t>(point), ".");
    if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
    if (random() % 2 == 0) text = "-" + text;
    expect_same(text);
  }
}

}  // namespace
