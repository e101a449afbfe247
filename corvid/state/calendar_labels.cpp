/*
 * Turns a decimal year into a calendar date and words it as coarsely as the unit asks.
 */
#include "corvid/state/calendar_labels.h"

#include "platform/pc/crt_format.h"

namespace corvid {

std::string calendar_label(double years, CalendarPeriod unit, bool day_year) {
  static const char* const MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  long long y;
  int m, d;
  calendar_date(years, &y, &m, &d);
  switch (unit) {
    case CalendarPeriod::Year: return platform::crt_format("%lld", y);
    // Integer division groups the months in threes: May gives (5 - 1) / 3 + 1 = 2.
    case CalendarPeriod::Quarter: return platform::crt_format("Q%d %lld", (m - 1) / 3 + 1, y);
    case CalendarPeriod::Month: return platform::crt_format("%s %lld", MONTHS[m - 1], y);
    case CalendarPeriod::Week:
    case CalendarPeriod::Day:
    case CalendarPeriod::None: break;
  }
  // Week, Day and None leave the switch and share this day wording.
  return day_year ? platform::crt_format("%d %s %lld", d, MONTHS[m - 1], y) : platform::crt_format("%d %s", d, MONTHS[m - 1]);
}

}  // namespace corvid
