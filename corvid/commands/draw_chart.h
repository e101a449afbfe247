// The current chart as View and Plot draw it, on the device they configured.
#pragma once

namespace corvid {

// A chart that ends on a notice waiting for a key (the pie chart without
// usable data) gets that key here, before the command goes on: on the
// screen, and also while a plot file is being written.
void draw_chart(double x_length, double y_length, double pie_diameter);

}  // namespace corvid
