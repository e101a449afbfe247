// The XY graph: every Numeric-Numeric set against two value axes.
#pragma once

namespace corvid {

// Bounds and spacings as stored, Automatic markers included; the lengths are
// the caller's (the screen's or the settings').
void draw_xy_graph(double x_lower, double x_upper, double x_spacing, double x_length,
                   double y_lower, double y_upper, double y_spacing, double y_length);

}  // namespace corvid
