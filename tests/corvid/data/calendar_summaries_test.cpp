// Rows of dates summarised by calendar period: the points stand on the
// periods' first days, each summary is of its period's rows only, and the
// import says what the points are.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "corvid/state/calendar_periods.h"
#include "corvid/data/csv_import.h"
#include "corvid/state/chart_state.h"

namespace {

using corvid::CalendarPeriod;
using corvid::CsvBin;

// Day n (from 0) after 2020-01-01 as an ISO date.
std::string iso_day(int n) {
  static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int y = 2020, m = 0;
  for (;;) {
    bool leap = y % 4 == 0;
    int in_month = DAYS[m] + (m == 1 && leap);
    if (n < in_month) break;
    n -= in_month;
    if (++m == 12) m = 0, ++y;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m + 1, n + 1);
  return text;
}

// Four years of days, 2020 to 2023 (1,461 rows), each y the day of its month.
std::string four_years_daily() {
  std::string csv = "date,day\n";
  for (int n = 0; n < 1461; ++n) {
    std::string d = iso_day(n);
    csv += d + "," + std::to_string(std::stoi(d.substr(8))) + "\n";
  }
  return csv;
}

std::string years_text(double years) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", years);
  return text;
}

struct Summary {
  int points;
  std::vector<std::string> first;  // "x=y" of the first points, x to six decimals
  std::string note;
};

Summary summarise(const std::string& csv, CsvBin bin, CalendarPeriod period) {
  corvid::CsvRequest request;
  request.bin = bin;
  request.period = period;
  corvid::ChartState state;
  corvid::FullSets full;
  corvid::CsvReader reader;
  reader.open_bytes(csv);
  corvid::CsvImport got = corvid::import_csv(reader, request, state.data_sets, &full);
  EXPECT_TRUE(got.ok) << got.error;
  Summary s;
  corvid::PointSpan points = corvid::set_points(state.data_sets[0], &full, 0);
  s.points = static_cast<int>(points.size());
  for (size_t i = 0; i < points.size() && i < 3; ++i) {
    char y[32];
    std::snprintf(y, sizeof y, "%g", points.y(i));
    s.first.push_back(years_text(points.x(i)) + "=" + y);
  }
  s.note = got.summary_note;
  return s;
}

TEST(CalendarSummaries, RowsOfEachPeriodOnItsFirstDay) {
  const std::string daily = four_years_daily();
  const struct {
    const char* what;
    CsvBin bin;
    CalendarPeriod period;
    int points;
    std::vector<std::string> first;
    const char* note;
  } cases[] = {
      // January's days 1 to 31 average 16, February 2020's 1 to 29 15.
      {"monthly means", CsvBin::Mean, CalendarPeriod::Month, 48,
       {years_text(2020) + "=16", years_text(2020 + 31.0 / 366) + "=15", years_text(2020 + 60.0 / 366) + "=16"},
       "monthly means of 1,461 daily rows"},
      // 2020-01-01 was a Wednesday: its week began on Monday 2019-12-30
      // and holds five of the file's days.
      {"weeks from Monday", CsvBin::Count, CalendarPeriod::Week, 209,
       {years_text(2019 + 363.0 / 365) + "=5", years_text(2020 + 5.0 / 366) + "=7"},
       "weekly counts of 1,461 daily rows"},
      {"quarters", CsvBin::Max, CalendarPeriod::Quarter, 16,
       {years_text(2020) + "=31", years_text(2020 + 91.0 / 366) + "=31", years_text(2020 + 182.0 / 366) + "=31"},
       "quarterly maxima of 1,461 daily rows"},
      // 2020 has 366 days, the others 365; the last day of each year is 31.
      {"years", CsvBin::Last, CalendarPeriod::Year, 4,
       {years_text(2020) + "=31", years_text(2021) + "=31", years_text(2022) + "=31"},
       "yearly last values of 1,461 daily rows"},
      {"a day a row", CsvBin::Sum, CalendarPeriod::Day, 1461,
       {years_text(2020) + "=1", years_text(2020 + 1.0 / 366) + "=2", years_text(2020 + 2.0 / 366) + "=3"},
       "daily sums of 1,461 daily rows"},
  };
  for (const auto& c : cases) {
    Summary got = summarise(daily, c.bin, c.period);
    EXPECT_EQ(got.points, c.points) << c.what;
    std::vector<std::string> first(got.first.begin(), got.first.begin() + static_cast<long>(c.first.size()));
    EXPECT_EQ(first, c.first) << c.what;
    EXPECT_EQ(got.note, c.note) << c.what;
  }
}

TEST(CalendarSummaries, MonthlyRowsByYearAndBlocksSaidAsSuch) {
  // 800 months from 1950 with a yearly cycle: y is the month's number.
  std::string monthly = "month,v\n";
  for (int i = 0; i < 800; ++i) {
    char row[64];
    std::snprintf(row, sizeof row, "%04d-%02d,%d\n", 1950 + i / 12, i % 12 + 1, i % 12 + 1);
    monthly += row;
  }
  Summary years = summarise(monthly, CsvBin::Mean, CalendarPeriod::Year);
  // 66 whole years and the 8 months of 2016.
  EXPECT_EQ(years.points, 67);
  EXPECT_EQ(years.first[0], years_text(1950) + "=6.5");
  EXPECT_EQ(years.note, "yearly means of 800 monthly rows");
  // Blocks of rows are said as blocks: 800 rows in 100 points.
  Summary blocks = summarise(monthly, CsvBin::Mean, CalendarPeriod::None);
  EXPECT_EQ(blocks.points, 100);
  EXPECT_EQ(blocks.note, "means of 8 rows each, of 800 monthly rows");
}

TEST(CalendarSummaries, APeriodWantsDates) {
  corvid::CsvRequest request;
  request.bin = CsvBin::Mean;
  request.period = CalendarPeriod::Month;
  corvid::ChartState state;
  corvid::CsvImport got = corvid::import_csv("x,y\n1,2\n2,3\n", request, state.data_sets);
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.error, "--bin month groups dates, and the X column holds no dates");
  got = corvid::import_csv("x,y\nJan,2\nFeb,3\n", request, state.data_sets);
  EXPECT_FALSE(got.ok) << "labels are no dates";
}

TEST(CalendarPeriods, BoundariesAcrossYearsAndCenturies) {
  const struct {
    double years;
    CalendarPeriod period;
    double start;
  } cases[] = {
      {2000 + 59.5 / 366, CalendarPeriod::Month, 2000 + 31.0 / 366},  // 2000-02-29 noon: a leap February
      {1900 + 59.0 / 365, CalendarPeriod::Month, 1900 + 59.0 / 365},  // 1900-03-01: no leap day
      {2021 + 2.0 / 365, CalendarPeriod::Week, 2020 + 362.0 / 366},   // Sun 2021-01-03: from Mon 2020-12-28
      {1969 + 364.0 / 365, CalendarPeriod::Week, 1969 + 362.0 / 365}, // Wed 1969-12-31: from Mon 12-29
      {2019 + 300.0 / 365, CalendarPeriod::Quarter, 2019 + 273.0 / 365},
      {-44.5, CalendarPeriod::Year, -45},
  };
  for (const auto& c : cases) {
    long long id = corvid::period_of(c.years, c.period);
    EXPECT_NEAR(corvid::period_start(id, c.period), c.start, 1e-9) << c.years;
    EXPECT_EQ(corvid::period_of(c.start, c.period), id) << "a period's start is in it: " << c.years;
    EXPECT_EQ(corvid::period_of(corvid::period_start(id + 1, c.period), c.period), id + 1) << c.years;
  }
}

}  // namespace
