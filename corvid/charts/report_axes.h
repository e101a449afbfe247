// How the command line's charts from a CSV file lay out their axes, so that
// a report can print them: value axes of bars through zero, labels with the
// decimals their step needs, ends on the data's round ends, labels thinned
// where they would print over each other. The interactive program draws
// without it, as it always drew.
#pragma once
#include <cstddef>

namespace corvid {

struct ReportAxes {
  bool bars_from_zero = true;  // --no-zero turns it off
  bool round_ends = true;      // --no-round-ends
  bool thin_labels = true;     // --no-thinning
  // The decimals follow the label step, unless --x-digits or --y-digits
  // gives them.
  bool x_digits_from_step = true;
  bool y_digits_from_step = true;
  // The X values are dates in decimal years: the axis is ticked on the
  // calendar, in whole years from two years on, else in quarters, months
  // or days (see date_axis.h).
  bool x_dates = false;
};

// The fewest decimals (0 to 9) that write every multiple of the step.
int step_digits(double step);

// Every how many labels one is written, so that labels of the given width
// in characters fit slots this wide without overlapping: 1 when all fit.
int label_stride(double slot_width, size_t widest, double char_width);

// The same for labels side by side on an X axis, which keep a little room
// between them beyond the letters' own spacing, so that two labels never
// read as one ("2019" "2020" as "20192020").
int side_by_side_stride(double slot_width, size_t widest, double char_width);

}  // namespace corvid
