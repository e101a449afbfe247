// One view of a set's points, whether they are the 100 slots of a DataSet
// or every row a CSV file gave the command line: the charts read their
// points through it and never ask where they are held.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "corvid/state/chart_state.h"

namespace corvid {

struct PlotPoint {
  double x;
  double y;
};

// The X and Y of size points, stride bytes apart.
class PointSpan {
 public:
  PointSpan() = default;
  PointSpan(const char* first_x, const char* first_y, size_t stride, size_t size)
      : x_(first_x), y_(first_y), stride_(stride), size_(size) {}

  size_t size() const { return size_; }
  double x(size_t i) const { return read(x_, i); }
  double y(size_t i) const { return read(y_, i); }

 private:
  double read(const char* first, size_t i) const {
    double v;
    std::memcpy(&v, first + i * stride_, sizeof v);
    return v;
  }

  const char* x_ = nullptr;
  const char* y_ = nullptr;
  size_t stride_ = 0;
  size_t size_ = 0;
};

// The points a set holds (points_held of them).
PointSpan points_of(const DataSet& set);
PointSpan points_of(const std::vector<PlotPoint>& points);

// Every point of the Numeric-Numeric sets a CSV file gave the command line,
// where the DataSets keep only their first MAX_POINTS, and what the points
// are when they summarise rows. A set the file did not fill is read from
// its DataSet.
struct FullSets {
  bool held[DATA_SET_COUNT] = {};
  std::vector<PlotPoint> points[DATA_SET_COUNT];
  // Said under the legend: "monthly means of 1,461 daily rows"; "" when the
  // points are the rows themselves.
  std::string summary_note;
  // The picture's pixels an inch, whose columns a long set is reduced to.
  double pixels_per_inch = 150;
};

// The set's points from the full store when it holds them, else its own.
PointSpan set_points(const DataSet& set, const FullSets* full, int set_index);

}  // namespace corvid
