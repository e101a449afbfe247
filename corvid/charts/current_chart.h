// The chart of the current graph type, on whichever device is configured:
// what View and Plot draw.
#pragma once

#include "corvid/charts/chart_notice.h"

namespace corvid {

// Bounds and spacings go as stored, Automatic markers included; the sizes are
// the caller's.
AfterDrawing draw_current_chart(double x_length, double y_length, double pie_diameter);

}  // namespace corvid
