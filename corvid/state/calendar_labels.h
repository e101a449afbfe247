// The words a date is labelled with in a calendar unit, which the axes of
// dates and the category labels of a date column share: "2020",
// "Q1 2020", "Jan 2020", "15 Jan 2020" (or "15 Jan" where the axis says
// the year elsewhere).
#pragma once
#include <string>

#include "corvid/state/calendar_periods.h"

namespace corvid {

// The date a decimal year falls on, in the unit: Year its year, Quarter
// "Q1 2020", Month "Jan 2020", Day and Week the day, "15 Jan" or, with
// day_year, "15 Jan 2020". None writes the day too.
std::string calendar_label(double years, CalendarPeriod unit, bool day_year);

}  // namespace corvid
