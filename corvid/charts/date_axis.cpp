#include "corvid/charts/date_axis.h"

#include <algorithm>
#include <cmath>

#include "corvid/charts/axis_ticks.h"
#include "corvid/charts/label_format.h"
#include "corvid/charts/plot_layout.h"
#include "corvid/charts/report_axes.h"
#include "corvid/state/calendar_labels.h"
#include "corvid/state/calendar_periods.h"

namespace corvid {

namespace {

// The calendar unit an axis of dates spanning this many years is labelled
// in; None for whole years, which are written as numbers.
CalendarPeriod date_unit(double span_years) {
  if (span_years >= 2) return CalendarPeriod::None;
  if (span_years >= 1) return CalendarPeriod::Quarter;
  if (span_years >= 2.0 / 12) return CalendarPeriod::Month;
  return CalendarPeriod::Day;
}

// Every step whole years from the first year start on the axis. Where the
// axis starts on a multiple of its spacing, which is whole years (as the
// automatic bounds of a date axis are), the ticks and labels are those of
// a plain value axis, to the last bit.
DateTicks year_ticks(const AxisSettings& axis, const AxisScale& scale, bool digits_from_step) {
  const double step = std::max(1.0, std::round(scale.spacing));
  const double first = std::ceil(scale.lower / step - 1e-9) * step;
  const double offset = (first - scale.lower) * scale.scale;
  const double s = step * scale.scale;
  const int16_t digits = digits_from_step ? static_cast<int16_t>(step_digits(step)) : axis.digits;
  DateTicks out;
  out.slot = std::fabs(s);
  const int n = step_count(first, scale.upper, step);
  for (int i = 0; i <= n; ++i) {
    const double at = i * step + first;
    out.ticks.push_back({at, offset + i * s + PLOT_LEFT, format_label(axis.label_format, digits, at)});
  }
  return out;
}

// The first instant of each quarter, month or day from low to high, the
// axis's ends in either order.
DateTicks period_ticks(const AxisScale& scale, CalendarPeriod unit, double low, double high) {
  DateTicks out;
  constexpr long long MOST_TICKS = 400;
  const long long first = period_of(low, unit), last = period_of(high, unit);
  if (last - first > MOST_TICKS) return out;
  for (long long id = first; id <= last; ++id) {
    const double at = period_start(id, unit);
    if (at < low - 1e-9 || at > high + 1e-9) continue;
    out.ticks.push_back({at, (at - scale.lower) * scale.scale + PLOT_LEFT, calendar_label(at, unit, false)});
  }
  // Months and quarters differ in length; the shortest slot decides.
  const double slot = out.ticks.size() > 1 ? std::fabs(out.ticks[1].x - out.ticks[0].x)
                                           : std::fabs((scale.upper - scale.lower) * scale.scale);
  out.slot = slot * 28 / 31;
  return out;
}

}  // namespace

DateTicks date_axis_ticks(const AxisSettings& axis, const AxisScale& scale, bool digits_from_step) {
  const double low = std::min(scale.lower, scale.upper), high = std::max(scale.lower, scale.upper);
  if (!std::isfinite(low) || !std::isfinite(high)) return {};
  const CalendarPeriod unit = date_unit(high - low);
  if (unit != CalendarPeriod::None) return period_ticks(scale, unit, low, high);
  // Years in reverse order are numbers, as typed.
  return scale.lower < scale.upper ? year_ticks(axis, scale, digits_from_step) : DateTicks{};
}

void draw_date_axis(Pen& pen, double length, const AxisScale& scale, const DateTicks& dates, const char* title,
                    bool thin) {
  size_t widest = 0;
  for (const AxisTick& t : dates.ticks) widest = std::max(widest, t.label.size());
  const size_t stride =
      thin ? static_cast<size_t>(side_by_side_stride(dates.slot, widest, pen.char_width())) : 1;
  pen.plot_pen(PLOT_LEFT, PLOT_BOTTOM, PEN_MOVE);
  for (size_t i = 0; i < dates.ticks.size(); ++i)
    draw_x_tick(pen, dates.ticks[i].x, i % stride == 0 ? dates.ticks[i].label.c_str() : nullptr);
  pen.plot_pen(length + PLOT_LEFT, PLOT_BOTTOM, PEN_DRAW);
  draw_x_title(pen, (scale.upper - scale.lower) * scale.scale, title);
}

}  // namespace corvid
