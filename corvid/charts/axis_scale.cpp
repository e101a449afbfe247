#include "corvid/charts/axis_scale.h"

#include <cmath>
#include <cstdint>

#include "corvid/state/chart_state.h"

namespace corvid {

namespace {

const double NICE_STEP_FACTORS[9] = {10, 5, 4, 2, 1, 0.5, 0.4, 0.2, 0.1};
constexpr double STEP_THRESHOLD = 5.0;

bool finite(double v) { return std::isfinite(v); }

// The spacing for an axis whose range has no width; it only has to be a
// usable positive number.
constexpr double NEUTRAL_SPACING = 1.0;

// Steps 4 to 6: the bounds that are automatic are put on whole spacings
// around the range.
AxisScale place_bounds(double min, double max, double spacing, bool user_lower, double lower,
                       bool user_upper, double upper, double length, bool extra_step_below,
                       bool round_ends = false) {
  AxisScale axis;
  axis.spacing = spacing;
  if (user_lower) {
    axis.lower = lower;
  } else {
    axis.lower = std::floor(min / spacing) * spacing;
    if (extra_step_below) axis.lower -= spacing;
  }
  if (user_upper)
    axis.upper = upper;
  else if (round_ends && std::ceil(max / spacing) * spacing > axis.lower)
    axis.upper = std::ceil(max / spacing) * spacing;
  else
    axis.upper = std::floor(max / spacing) * spacing + spacing;
  axis.scale = length / (axis.upper - axis.lower);
  return axis;
}

bool usable(const AxisScale& axis, double length) {
  double width = axis.upper - axis.lower;
  if (!finite(axis.lower) || !finite(axis.upper) || !finite(width) || width == 0) return false;
  if (!(axis.spacing > 0) || !finite(axis.spacing)) return false;
  // A length that is itself not finite is the caller's; only a scale that
  // overflows from a finite length is ours.
  return !finite(length) || finite(axis.scale);
}

}  // namespace

DataRange data_range(const DataSet (&sets)[DATA_SET_COUNT], int16_t kind, Coordinate coordinate) {
  DataRange range{AUTO_LOWER, AUTO_UPPER};
  for (const DataSet& set : sets) {
    if (set.count < 1 || set.kind != kind) continue;
    for (int i = 0; i < points_held(set); ++i) {
      double v = coordinate == Coordinate::X ? set.points[i].x : set.points[i].y;
      // A number too large for a double was read as infinity; it cannot be
      // placed on an axis, so it must not stretch one either.
      if (!finite(v)) continue;
      if (v < range.min) range.min = v;
      if (v > range.max) range.max = v;
    }
  }
  return range;
}

double nice_step(double lower, double upper) {
  double r = upper - lower;
  if (!(r > 0) || !finite(r)) return NEUTRAL_SPACING;
  double p = std::pow(10.0, std::floor(std::log10(r)));
  for (double f : NICE_STEP_FACTORS) {
    if (r / (f * p) >= STEP_THRESHOLD) {
      double step = f * p;
      // Only a range near the smallest doubles gets here without a step.
      return step > 0 && finite(step) ? step : NEUTRAL_SPACING;
    }
  }
  return NEUTRAL_SPACING;
}

AxisScale resolve_axis(double min, double max, double lower_setting, double upper_setting,
                       double spacing_setting, double length, bool extra_step_below, bool round_ends) {
  // Ends that are not numbers (a stacked sum that overflowed, for one) count
  // as absent: the other end stands for the whole range.
  if (!finite(min)) min = finite(max) ? max : 0;
  if (!finite(max)) max = min;

  if (min == max) {
    min = min - std::fabs(min);
    max = max + std::fabs(max);
  }

  // A bound or spacing typed so large that it read as infinity cannot be
  // drawn; it counts as Automatic.
  bool user_lower = lower_setting != AUTO_LOWER && finite(lower_setting);
  bool user_upper = upper_setting != AUTO_UPPER && finite(upper_setting);
  bool user_spacing = spacing_setting > 0 && finite(spacing_setting);

  if (user_spacing) {
    // A typed spacing needs no step from the range, so even a range of no
    // width (all values 0, a typed bound on the data's end) has its bounds
    // on whole spacings. Only what still leaves no axis in order falls
    // through to the widening below; typed bounds stay as typed.
    AxisScale axis = place_bounds(user_lower ? lower_setting : min, user_upper ? upper_setting : max,
                                  spacing_setting, user_lower, lower_setting, user_upper,
                                  upper_setting, length, extra_step_below, round_ends);
    bool in_order = axis.upper > axis.lower || (user_lower && user_upper);
    if (in_order && usable(axis, length)) return axis;
  }

  if (user_lower && user_upper && lower_setting == upper_setting) {
    // Equal bounds leave no axis between them: the value is scaled like a
    // single data value, and both bounds become automatic.
    double v = lower_setting;
    min = v - std::fabs(v);
    max = v + std::fabs(v);
    user_lower = user_upper = false;
  } else {
    if (user_lower) min = lower_setting;
    if (user_upper) max = upper_setting;
  }

  if (!(max > min) && !(user_lower && user_upper)) {
    // No width left: all data 0, or one typed bound at or beyond all the
    // data. The typed bound stays and the range reaches as far again from
    // it (1 from 0), as a single data value would be widened; with no typed
    // bound the range is 1 either side of the value.
    if (user_lower) {
      max = min + (min != 0 ? std::fabs(min) : 1.0);
    } else if (user_upper) {
      min = max - (max != 0 ? std::fabs(max) : 1.0);
    } else {
      double v = min;
      min = v - 1.0;
      max = v + 1.0;
    }
  }

  double spacing;
  if (user_spacing) {
    spacing = spacing_setting;
  } else if (max > min) {
    spacing = nice_step(min, max);
  } else {
    // Typed bounds in reverse order: the labels step as over the same range
    // the right way round, and the axis runs as typed.
    spacing = nice_step(max, min);
  }

  AxisScale axis = place_bounds(min, max, spacing, user_lower, lower_setting, user_upper,
                                upper_setting, length, extra_step_below, round_ends);
  if (usable(axis, length)) return axis;

  // Values so large that the bounds overflow, or so fine that the spacing is
  // lost in them: an axis from -1 to 1 keeps the chart drawable.
  return place_bounds(-1.0, 1.0, nice_step(-1.0, 1.0), false, 0, false, 0, length,
                      extra_step_below);
}

int step_count(double from, double to, double step) {
  double n = (to - from) / step + 0.0001;
  if (std::isnan(n)) return 0;
  // More labels than a 16-bit count holds cannot be told apart on any axis;
  // the count stops there. Reversed bounds give a negative count and no
  // label beyond the first.
  if (n >= TICK_COUNT_LIMIT) return TICK_COUNT_LIMIT;
  if (n <= -1.0) return -1;
  return static_cast<int>(std::trunc(n));
}

int tick_count(const AxisScale& axis) { return step_count(axis.lower, axis.upper, axis.spacing); }

}  // namespace corvid
