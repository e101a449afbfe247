// Dates in a CSV cell as decimal years: the forms taken, and what is no date.
#include "corvid/data/csv_dates.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvDates, DatesAndTimesAsDecimalYears) {
  const struct {
    const char* cell;
    double years;
  } cases[] = {
      {"2000-01-01", 2000.0},
      {"2001-07-02", 2001 + 182.0 / 365},       // day 183 of a common year
      {"2000-07-02", 2000 + 183.0 / 366},       // of a leap year
      {"2000-12-31", 2000 + 365.0 / 366},
      {"2001-1-5", 2001 + 4.0 / 365},
      {"2001/01/05", 2001 + 4.0 / 365},
      {"1958-03", 1958 + 59.0 / 365},           // a month: its first day
      {"2001-01-01T12:00", 2001 + 0.5 / 365},
      {"2001-01-01 06:00:00", 2001 + 0.25 / 365},
      {"2001-01-01T06:00:00.5Z", 2001 + (0.25 + 0.5 / 86400) / 365},
      {"2001-01-02T02:00+02:00", 2001 + 1.0 / 365},  // the offset taken away
      {"2001-01-01T12:00-0600", 2001 + 0.75 / 365},
      {"Jan 1 2000", 2000.0},
      {"January 1, 2000", 2000.0},
      {"Feb 29, 2000", 2000 + 59.0 / 366},
      {"1 Mar 2001", 2001 + 59.0 / 365},
      {"01-Mar-2001", 2001 + 59.0 / 365},
      {"sept 1 2001", 2001 + 243.0 / 365},
      {"Mar 2001", 2001 + 59.0 / 365},
      {"Jan 1 2001 18:00", 2001 + 0.75 / 365},
  };
  for (const auto& c : cases) {
    double years = 0;
    ASSERT_TRUE(corvid::date_in_years(c.cell, &years)) << c.cell;
    EXPECT_NEAR(years, c.years, 1e-9) << c.cell;
  }
}

TEST(CsvDates, WhatIsNoDate) {
  for (const char* cell : {"", "2000", "12.5", "Jan", "2001-13-01", "2001-02-29", "2001-04-31", "2001-00-10",
                           "01/02/2000", "2001-01-01T25:00", "2001-01-01T12:60", "2001-01-01X", "Jan 32 2001",
                           "Foo 1 2001", "Jan Feb 2001", "Jan 1 2001 zz", "01-02-2000", "20010101", "1 2 2001"}) {
    double years = 0;
    EXPECT_FALSE(corvid::date_in_years(cell, &years)) << cell;
  }
}

}  // namespace
