/*
 * Converts between decimal years, day counts from 1970-01-01, civil dates and period numbers. The
 * day count is the hub: day_number turns a decimal year into one, civil_from_days splits it into a
 * date, and period_of numbers the period from either. period_start goes back through
 * days_from_civil and years_of_day. Divisions that may meet negative numbers are made to round
 * down, so dates before 1970 or year 0 follow the same rules.
 */
#include "corvid/state/calendar_periods.h"

#include <cmath>
#include <cstring>

namespace corvid {

namespace {

double days_in_year(long long year) { return is_leap(year) ? 366 : 365; }

// Days from 1970-01-01 of a civil date (the proleptic Gregorian calendar,
// any year).
long long days_from_civil(long long y, int m, int d) {
  // January and February count to the year before, which puts the leap day at the end of the
  // shifted year.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Months run from March as 0, and (153 * month + 2) / 5 is the days before one: April gives 155
  // / 5 = 31.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe 135080, and 584388 +
  // 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// The day a decimal year falls on. The small allowance takes a date's own
// first instant, which a decimal year may hold a rounding below, as its day.
long long day_number(double years) {
  const long long year = static_cast<long long>(std::floor(years));
  const double days = days_in_year(year);
  // For 2000.5 this is 0.5 * 366 = 183 days after 1 January, 2 July.
  long long day = static_cast<long long>(std::floor((years - static_cast<double>(year)) * days + 1e-6));
  // Near the year's end the allowance can reach the next year's first day; this holds it to 31
  // December.
  if (day >= static_cast<long long>(days)) day = static_cast<long long>(days) - 1;
  return days_from_civil(year, 1, 1) + day;
}

double years_of_day(long long day) {
  long long y;
  int m, d;
  civil_from_days(day, &y, &m, &d);
  return static_cast<double>(y) + static_cast<double>(day - days_from_civil(y, 1, 1)) / days_in_year(y);
}

// Rounds down where plain division rounds towards zero: -1 by 7 gives -1, not 0.
long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// 1970-01-05 was a Monday.
constexpr long long FIRST_MONDAY = 4;

}  // namespace

bool is_leap(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

void civil_from_days(long long z, long long* y, int* m, int* d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes out the leap days passed so far, so that a leap day stays in its own year: day 1460
  // gives 1459 / 365 = 3, where 1460 / 365 would give 4.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = yoe + era * 400 + (*m <= 2);
}

void calendar_date(double years, long long* year, int* month, int* day) {
  civil_from_days(day_number(years), year, month, day);
}

long long period_of(double years, CalendarPeriod period) {
  const long long day = day_number(years);
  long long y;
  int m, d;
  civil_from_days(day, &y, &m, &d);
  switch (period) {
    case CalendarPeriod::Day: return day;
    // Monday 1970-01-05 is day 4 and opens week 0; the Sunday before, day 3, falls in week -1.
    case CalendarPeriod::Week: return floor_div(day - FIRST_MONDAY, 7);
    case CalendarPeriod::Month: return y * 12 + (m - 1);
    case CalendarPeriod::Quarter: return y * 4 + (m - 1) / 3;
    case CalendarPeriod::Year: return y;
    case CalendarPeriod::None: break;
  }
  return 0;
}

double period_start(long long id, CalendarPeriod period) {
  switch (period) {
    case CalendarPeriod::Day: return years_of_day(id);
    case CalendarPeriod::Week: return years_of_day(id * 7 + FIRST_MONDAY);
    // Undoes y * 12 + (m - 1): 24241 gives year 2020 and remainder 1, so February. The floored
    // division keeps the remainder at 0 to 11 for negative years too.
    case CalendarPeriod::Month: return years_of_day(days_from_civil(floor_div(id, 12), static_cast<int>(id - floor_div(id, 12) * 12) + 1, 1));
    case CalendarPeriod::Quarter: return years_of_day(days_from_civil(floor_div(id, 4), static_cast<int>(id - floor_div(id, 4) * 4) * 3 + 1, 1));
    case CalendarPeriod::Year: return static_cast<double>(id);
    case CalendarPeriod::None: break;
  }
  return 0;
}

namespace {

const struct {
  CalendarPeriod period;
  const char* name;
  const char* adjective;
} PERIOD_NAMES[] = {{CalendarPeriod::Day, "day", "daily"},
                    {CalendarPeriod::Week, "week", "weekly"},
                    {CalendarPeriod::Month, "month", "monthly"},
                    {CalendarPeriod::Quarter, "quarter", "quarterly"},
                    {CalendarPeriod::Year, "year", "yearly"}};

}  // namespace

const char* calendar_period_name(CalendarPeriod period) {
  for (const auto& p : PERIOD_NAMES)
    if (p.period == period) return p.name;
  return "";
}

CalendarPeriod calendar_period_named(const char* name) {
  for (const auto& p : PERIOD_NAMES)
    if (std::strcmp(p.name, name) == 0) return p.period;
  return CalendarPeriod::None;
}

const char* period_adjective(CalendarPeriod period) {
  for (const auto& p : PERIOD_NAMES)
    if (p.period == period) return p.adjective;
  return "";
}

CalendarPeriod period_of_spacing(double days) {
  static const struct {
    double days;
    CalendarPeriod period;
  } SPACINGS[] = {{1, CalendarPeriod::Day},
                  {7, CalendarPeriod::Week},
                  {365.2425 / 12, CalendarPeriod::Month},
                  {365.2425 / 4, CalendarPeriod::Quarter},
                  {365.2425, CalendarPeriod::Year}};
  for (const auto& s : SPACINGS)
    if (std::fabs(days - s.days) <= 0.1 * s.days) return s.period;
  return CalendarPeriod::None;
}

}  // namespace corvid
