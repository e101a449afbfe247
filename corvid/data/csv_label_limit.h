// The largest number, either way, whose labels a chart can show: its
// whole digits, a point and two decimals fit the label column left of the
// Y axis and stay within what a double holds exactly. A file's number past
// it, or a sum of its rows past it, would fill the axes with digits off the
// page.
#pragma once
#include <cmath>

namespace corvid {

constexpr double LABEL_LIMIT = 1e15;
constexpr const char* LABEL_LIMIT_TEXT = "1e15";

inline bool within_labels(double v) { return std::fabs(v) < LABEL_LIMIT; }

}  // namespace corvid
