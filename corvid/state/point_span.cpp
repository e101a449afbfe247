/*
 * Builds views over points held in a DataSet or a vector; nothing is copied, so the holder must
 * outlive the view and a vector must not reallocate meanwhile.
 */
#include "corvid/state/point_span.h"

#include <cstddef>

namespace corvid {

PointSpan points_of(const DataSet& set) {
  const char* first = reinterpret_cast<const char*>(set.points);
  return PointSpan(first + offsetof(DataPoint, x), first + offsetof(DataPoint, y), sizeof(DataPoint),
                   static_cast<size_t>(points_held(set)));
}

PointSpan points_of(const std::vector<PlotPoint>& points) {
  const char* first = reinterpret_cast<const char*>(points.data());
  return PointSpan(first + offsetof(PlotPoint, x), first + offsetof(PlotPoint, y), sizeof(PlotPoint),
                   points.size());
}

PointSpan set_points(const DataSet& set, const FullSets* full, int set_index) {
  // A missing store, an index out of range, an unfilled set or another kind falls back to the
  // DataSet's slots.
  if (full && set_index >= 0 && set_index < DATA_SET_COUNT && full->held[set_index] &&
      set.kind == KIND_NUMERIC_NUMERIC)
    return points_of(full->points[set_index]);
  return points_of(set);
}

}  // namespace corvid
