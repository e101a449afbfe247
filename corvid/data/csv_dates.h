// Dates and times in a CSV cell as decimal years, for the X axis of an XY
// graph: 2000-07-02 is 2000.5. Taken are ISO 8601 dates (2000-07-02,
// 2000-07, 2000/07/02), date-times (2000-07-02T12:30, 2000-07-02 12:30:15Z,
// an offset such as +02:00) and dates with a month's English name (Jul 2
// 2000, July 2, 2000, 2 Jul 2000, 02-Jul-2000, Jul 2000). A time has hours
// and minutes, and seconds if wanted.
#pragma once
#include <string_view>

namespace corvid {

bool date_in_years(std::string_view cell, double* years);

}  // namespace corvid
