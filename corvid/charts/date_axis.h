// The X axis of dates (decimal years, 2000-07-02 is 2000.5) that a report
// of a CSV file's chart draws: its ticks on the calendar's boundaries, the
// first instant of each year, quarter, month or day as the axis's span
// calls for, every label on its tick, and the grid's vertical lines on the
// same ticks.
#pragma once
#include <string>
#include <vector>

#include "corvid/charts/axis_scale.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

struct AxisTick {
  double years;  // the boundary, in decimal years
  double x;      // its place on the page
  std::string label;
};

struct DateTicks {
  std::vector<AxisTick> ticks;
  // The narrowest room between ticks, in inches, that the thinning of
  // crowded labels goes by.
  double slot = 0;
};

// An axis of two years or more is labelled in whole years as numbers (in
// the axis's label format), on the year starts every spacing, the spacing
// taken in whole years; a shorter one "Q1 2020", "Jan 2020" or "15 Jan".
// No ticks for an axis drawn as plain numbers: bounds in reverse order, or
// more periods than can be ticked.
DateTicks date_axis_ticks(const AxisSettings& axis, const AxisScale& scale, bool digits_from_step);

// The axis line, a tick at each boundary with its label (only every Nth,
// with thin, where they would print over each other), and the title.
void draw_date_axis(Pen& pen, double length, const AxisScale& scale, const DateTicks& ticks, const char* title,
                    bool thin);

}  // namespace corvid
