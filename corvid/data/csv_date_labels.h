// The category labels of a column of dates, written in the calendar unit
// the dates call for, as the axes of dates write theirs: "2020",
// "Q1 2020", "Jan 2020", "15 Jan 2020", in place of the cells' own text.
#pragma once
#include <vector>

#include "corvid/state/calendar_periods.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// The unit of rows summarised by a calendar period is the period (a week
// is labelled by its first day). Else it is the coarsest of years,
// quarters, months and days in which no two of the dates fall in one
// period, so that yearly rows read "2020" whichever day of the year they
// are dated, and monthly rows "Jan 2020"; a lone date takes the coarsest
// unit it is the first day of. None where not even days part the dates
// (times of one day): the labels stay as written.
CalendarPeriod category_date_unit(const std::vector<double>& dates, CalendarPeriod period);

// Every set's points labelled with their dates (decimal years, a set's in
// the order of its points) in the unit above; a point whose date is no
// number, a row without one, keeps its label.
void label_by_dates(DataSet (&sets)[DATA_SET_COUNT], const std::vector<double> (&dates)[DATA_SET_COUNT],
                    CalendarPeriod period);

}  // namespace corvid
