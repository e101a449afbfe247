// Calendar periods of dates held as decimal years (2000-07-02 is 2000.5):
// which day, week (from Monday), month, quarter or year a date falls in,
// and where that period starts, so that rows summarised by period stand on
// the period's first day.
#pragma once

namespace corvid {

enum class CalendarPeriod { None, Day, Week, Month, Quarter, Year };

// The period's number, counted on from some fixed day; consecutive periods
// have consecutive numbers.
long long period_of(double years, CalendarPeriod period);
// The first instant of period number id, in decimal years.
double period_start(long long id, CalendarPeriod period);

// The calendar date a decimal year falls on; month and day from 1.
void calendar_date(double years, long long* year, int* month, int* day);
// The civil date of a day counted from 1970-01-01 (before it, negative), in
// the proleptic Gregorian calendar.
void civil_from_days(long long days, long long* year, int* month, int* day);
bool is_leap(long long year);

// "day", "week", "month", "quarter", "year" (what --bin takes); "" for None.
const char* calendar_period_name(CalendarPeriod period);
// The period of that name; None for any other text.
CalendarPeriod calendar_period_named(const char* name);

// "daily", "weekly", "monthly", "quarterly", "yearly"; "" for None.
const char* period_adjective(CalendarPeriod period);
// The period rows spaced this many days apart come at, if one does.
CalendarPeriod period_of_spacing(double days);

}  // namespace corvid
