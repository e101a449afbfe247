// A calendar moment and the parts of reading one that the date forms of a
// CSV cell share: days of months, digits, a time of day, months by name.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "corvid/state/calendar_periods.h"

namespace corvid {

struct Moment {
  int year = 0, month = 1, day = 1;
  double seconds = 0;  // into the day, an offset already taken away
};

int days_in_month(int year, int month);

// Years reckoned from the year's first instant; a time that an offset moved
// into the day before or after stays counted from this day, as a decimal
// year does not need the calendar day it fell on.
double years_of(const Moment& m);

// Digits at s[*i], at least min and at most max of them; unless more may
// follow, no further digit.
bool digits(std::string_view s, size_t* i, size_t min, size_t max, int* value, bool more_may_follow = false);

// hh:mm, :ss, a fraction, then Z or an offset: all of s from i.
bool time_of_day(std::string_view s, size_t i, double* seconds);

// 1 to 12 for an English month's name or its beginning (three letters at
// least, "sept" too), else 0.
int month_named(const std::string& word);

}  // namespace corvid
