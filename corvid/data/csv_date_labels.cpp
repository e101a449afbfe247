/*
 * Rewrites category labels from decimal-year dates, in place in the sets' points. The dates of all
 * sets are pooled first to choose one calendar unit, so the sets come out labelled alike. That
 * choice goes by which neighbouring dates share a period, and where no unit results the labels are
 * left as they were.
 */
#include "corvid/data/csv_date_labels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "corvid/state/calendar_labels.h"

namespace corvid {

namespace {

constexpr CalendarPeriod COARSEST_FIRST[] = {CalendarPeriod::Year, CalendarPeriod::Quarter, CalendarPeriod::Month,
                                             CalendarPeriod::Day};

// The date is the first instant of its period in the unit, as a decimal
// year holds it.
bool starts_period(double date, CalendarPeriod unit) {
  // A billionth of a year is about 0.03 seconds: rounding in a decimal year passes, a date one
  // second into the period does not.
  return std::fabs(period_start(period_of(date, unit), unit) - date) < 1e-9;
}

}  // namespace

CalendarPeriod category_date_unit(const std::vector<double>& dates, CalendarPeriod period) {
  if (period == CalendarPeriod::Week) return CalendarPeriod::Day;
  if (period != CalendarPeriod::None) return period;
  std::vector<double> sorted;
  for (double d : dates)
    if (std::isfinite(d)) sorted.push_back(d);
  std::sort(sorted.begin(), sorted.end());
  // Sets often share their dates, and a repeat left in would count as two dates in one period and
  // rule out every unit.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  if (sorted.empty()) return CalendarPeriod::None;
  for (CalendarPeriod unit : COARSEST_FIRST) {
    if (sorted.size() == 1) {
      if (unit == CalendarPeriod::Day || starts_period(sorted[0], unit)) return unit;
      continue;
    }
    bool apart = true;
    // In sorted order only neighbours need comparing. 15 Jan and 15 Feb 2020 share a year and a
    // quarter, so Month is chosen.
    for (size_t i = 1; i < sorted.size() && apart; ++i)
      apart = period_of(sorted[i], unit) != period_of(sorted[i - 1], unit);
    if (apart) return unit;
  }
  return CalendarPeriod::None;
}

void label_by_dates(DataSet (&sets)[DATA_SET_COUNT], const std::vector<double> (&dates)[DATA_SET_COUNT],
                    CalendarPeriod period) {
  std::vector<double> all;
  for (const std::vector<double>& set_dates : dates) all.insert(all.end(), set_dates.begin(), set_dates.end());
  const CalendarPeriod unit = category_date_unit(all, period);
  if (unit == CalendarPeriod::None) return;
  for (int s = 0; s < DATA_SET_COUNT; ++s) {
    DataSet& ds = sets[s];
    const size_t n = std::min(dates[s].size(), static_cast<size_t>(std::max<int16_t>(ds.count, 0)));
    for (size_t i = 0; i < n; ++i) {
      if (!std::isfinite(dates[s][i])) continue;
      const std::string label = calendar_label(dates[s][i], unit, true);
      copy_text(ds.points[i].label, sizeof ds.points[i].label, label.c_str());
    }
  }
}

}  // namespace corvid
