// What a chart is drawn with: the pen of the device and the sizes the caller
// chose, with the axes' bounds and spacings as the settings hold them.
#pragma once

#include "corvid/output/pen.h"

namespace corvid {

// Bounds and spacing as stored, Automatic markers included; the length in
// inches is the caller's (the screen's or the settings').
struct AxisRequest {
  double lower;
  double upper;
  double spacing;
  double length;
};

struct ChartContext {
  Pen& pen;
  AxisRequest x;
  AxisRequest y;
  double pie_diameter;
};

// The settings' bounds and spacings with the caller's lengths.
ChartContext chart_context(Pen& pen, double x_length, double y_length, double pie_diameter);

}  // namespace corvid
