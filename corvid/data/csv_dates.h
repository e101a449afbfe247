// Dates and times in a CSV cell as decimal years, for the X axis of an XY
// graph: 2000-07-02 is 2000.5. Taken are ISO 8601 dates (2000-07-02,
// 2000-07, 2000/07/02), date-times (2000-07-02T12:30, 2000-07-02 12:30:15Z,
// an offset such as +02:00) and dates with a month's English name (Jul 2
// 2000, July 2, 2000, 2 Jul 2000, 02-Jul-2000, Jul 2000). A time has hours
// and minutes, and seconds if wanted. Also taken: European dates with
// points (15.01.2020, day first as they are always written) and quarters
// (2020-Q1, 2020Q1, Q1 2020, at the quarter's first day).
#pragma once
#include <string>
#include <string_view>

namespace corvid {

bool date_in_years(std::string_view cell, double* years);

// Dates of numbers alone parted by "/" or "-" (01/15/2020, 15-01-2020)
// say their order of month and day only as a column: a day past 12.
enum class DateOrder { Unknown, MonthFirst, DayFirst };

// Such a date, read in the order given (not Unknown), a time after it
// allowed as after an ISO date.
bool ordered_date_in_years(std::string_view cell, DateOrder order, double* years);

// A date as a strftime-style format writes it: %Y (four digits), %y (two,
// 1969 to 2068), %m, %d, %e, %H, %M, %S (one or two digits), %b and %B
// (the month's English name or its first three letters), %j (the day of
// the year), %s (seconds since the start of 1970, UTC, read only here),
// %% and blanks and other characters for themselves. "" is no format;
// what is wrong with it, otherwise.
std::string date_format_fault(const std::string& format);
bool formatted_date_in_years(std::string_view cell, const std::string& format, double* years);

}  // namespace corvid
