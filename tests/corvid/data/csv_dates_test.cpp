// Dates in a CSV cell as decimal years: the forms taken, and what is no date.
#include "corvid/data/csv_dates.h"

#include <gtest/gtest.h>

namespace {

// A date becomes its year plus the days gone by over that year's own length. July 2 is day 183 of
// 2001, so 182 days have passed, and leap year 2000 divides by 366 instead. A clock time adds its
// part of a day, and a zone offset is subtracted first: 02:00+02:00 on January 2 is midnight UTC,
// one whole day into the year, and 12:00-0600 is 18:00, or 0.75 of a day.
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
      {"15.01.2001", 2001 + 14.0 / 365},  // points: day first, as they are written
      {"1.3.2001 12:00", 2001 + 59.5 / 365},
      {"2001-Q1", 2001.0},                // a quarter: its first day
      {"2001Q2", 2001 + 90.0 / 365},
      {"2001 q3", 2001 + 181.0 / 365},
      {"Q4 2001", 2001 + 273.0 / 365},
      {"Q4-2001", 2001 + 273.0 / 365},
  };
  for (const auto& c : cases) {
    double years = 0;
    ASSERT_TRUE(corvid::date_in_years(c.cell, &years)) << c.cell;
    // A billionth of a year is about 0.03 seconds, so the half second in the 06:00:00.5Z row
    // (1.6e-8 of a year) would be missed if the parser dropped it.
    EXPECT_NEAR(years, c.years, 1e-9) << c.cell;
  }
}

// Plain numbers such as 2000 and 20010101 have to fail here, or a column of counts could pass for
// dates. 01/02/2000 and 01-02-2000 fail because nothing says which number is the month, and
// February 29 fails because 2001 is no leap year.
TEST(CsvDates, WhatIsNoDate) {
  for (const char* cell : {"", "2000", "12.5", "Jan", "2001-13-01", "2001-02-29", "2001-04-31", "2001-00-10",
                           "01/02/2000", "2001-01-01T25:00", "2001-01-01T12:60", "2001-01-01X", "Jan 32 2001",
                           "Foo 1 2001", "Jan Feb 2001", "Jan 1 2001 zz", "01-02-2000", "20010101", "1 2 2001", "2001-Q5", "2001-Q",
                           "Q1", "2001Q12", "31.02.2001", "15.01.01"}) {
    double years = 0;
    EXPECT_FALSE(corvid::date_in_years(cell, &years)) << cell;
  }
}

// Dates of numbers alone in the order the column gives, and dates by a
// format.
TEST(CsvDates, OrderedAndFormattedDates) {
  using corvid::DateOrder;
  // For %s, 978328800 is 21600 seconds past the start of 2001, a quarter of a day. March 5 has 63
  // days before it, and 18:30:15 adds 66615 seconds. A second of 60 is taken and lands on the next
  // midnight, while 61 and hour 24 are refused.
  const struct {
    const char* cell;
    DateOrder order;
    const char* format;  // nullptr: read in the order
    double years;        // -1: no date
  } cases[] = {
      {"01/15/2001", DateOrder::MonthFirst, nullptr, 2001 + 14.0 / 365},
      {"15/01/2001", DateOrder::DayFirst, nullptr, 2001 + 14.0 / 365},
      {"15-01-2001 06:00", DateOrder::DayFirst, nullptr, 2001 + 14.25 / 365},
      {"15/01/2001", DateOrder::MonthFirst, nullptr, -1},
      {"01/02/2001", DateOrder::Unknown, nullptr, -1},
      {"01/02-2001", DateOrder::DayFirst, nullptr, -1},
      {"2001-02-01", DateOrder::DayFirst, nullptr, -1},
      {"978307200", DateOrder::Unknown, "%s", 2001.0},
      {"978328800", DateOrder::Unknown, "%s", 2001 + 0.25 / 365},
      {"-86400", DateOrder::Unknown, "%s", 1969 + 364.0 / 365},
      {"2001.032", DateOrder::Unknown, "%Y.%j", 2001 + 31.0 / 365},
      {"2001.366", DateOrder::Unknown, "%Y.%j", -1},
      {"5 Mar 01, 18:30:15", DateOrder::Unknown, "%e %b %y, %H:%M:%S", 2001 + (63 + 66615.0 / 86400) / 365},
      {"20010101", DateOrder::Unknown, "%Y%m%d", 2001.0},
      {"99-12", DateOrder::Unknown, "%y-%m", 1999 + 334.0 / 365},
      {"2001-02-30", DateOrder::Unknown, "%Y-%m-%d", -1},
      {"2001-01-01x", DateOrder::Unknown, "%Y-%m-%d", -1},
      {"100%", DateOrder::Unknown, "%Y%%", 100.0},
      // Each field within its bounds, the ends included.
      {"2001-01-01 23:59:60", DateOrder::Unknown, "%Y-%m-%d %H:%M:%S", 2001 + (86399.0 + 1) / 86400 / 365},
      {"2001-01-01 24:00", DateOrder::Unknown, "%Y-%m-%d %H:%M", -1},
      {"2001-01-01 12:60", DateOrder::Unknown, "%Y-%m-%d %H:%M", -1},
      {"2001-01-01 12:00:61", DateOrder::Unknown, "%Y-%m-%d %H:%M:%S", -1},
      {"2001.000", DateOrder::Unknown, "%Y.%j", -1},
      {"2000.366", DateOrder::Unknown, "%Y.%j", 2000 + 365.0 / 366},
      {"-62135596800", DateOrder::Unknown, "%s", 1.0},  // 0001-01-01, far before 1970
  };
  for (const auto& c : cases) {
    double years = -1;
    // The format decides which function runs, so the order in a row with a format is never read.
    bool read = c.format ? corvid::formatted_date_in_years(c.cell, c.format, &years)
                         : corvid::ordered_date_in_years(c.cell, c.order, &years);
    // The earliest date expected is year 1, so -1 cannot clash with a real result.
    EXPECT_EQ(read, c.years >= 0) << c.cell;
    if (read) {
      EXPECT_NEAR(years, c.years, 1e-9) << c.cell;
    }
  }
}

}  // namespace
