// Axis scaling: data ranges, automatic bounds and label spacing, and the
// inch scale of an axis.
#pragma once
#include <cstdint>

#include "corvid/state/chart_state.h"

namespace corvid {

struct AxisScale {
  double lower;
  double upper;
  double spacing;
  double scale;  // inches per data unit
};

enum class Coordinate { X, Y };

struct DataRange {
  double min;
  double max;
};

// Over the sets of the given kind.
DataRange data_range(const DataSet (&sets)[DATA_SET_COUNT], int16_t kind, Coordinate coordinate);
double nice_step(double lower, double upper);
// The scale of one axis from the data range and its settings (Automatic
// markers included). Whatever the data and settings, the result has a
// positive, finite spacing and two different finite bounds; bounds typed in
// reverse order are kept reversed. With round_ends, an automatic upper
// bound is the first whole spacing at or above the data, not the next one
// after it.
AxisScale resolve_axis(double min, double max, double lower_setting, double upper_setting,
                       double spacing_setting, double length, bool extra_step_below, bool round_ends = false);
// The number of label intervals; the axis has tick_count + 1 labels. Never
// more than TICK_COUNT_LIMIT; -1 (no label at all) for bounds far reversed.
constexpr int TICK_COUNT_LIMIT = 32767;
int tick_count(const AxisScale& axis);
// The same count for any run from `from` to `to` in steps of `step`.
int step_count(double from, double to, double step);

}  // namespace corvid
