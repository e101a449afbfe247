// The current chart as View and Plot draw it, on the device they configured.
#pragma once

#include "corvid/charts/chart_notice.h"

namespace corvid {

// A chart that ends on a notice waiting for a key (the pie chart without
// usable data) gets that key here, before the command goes on: on the
// screen, and also while a plot file is being written.
void draw_chart(double x_length, double y_length, double pie_diameter);

// What Plot draws on the device it configured (a plot file, or a sink in
// its place): the symbol set's line, then the chart at the sizes the
// settings give. The key a notice waits for is the caller's.
AfterDrawing draw_plot();

}  // namespace corvid
