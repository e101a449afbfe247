// The drawing entry points of the chart types, called by View and Plot with
// the device already configured.
#pragma once

namespace corvid {

void draw_xy_graph(double x_lower, double x_upper, double x_spacing, double x_length,
                   double y_lower, double y_upper, double y_spacing, double y_length);
// The two texts that report a chart without suitable data.
void show_no_data();
void draw_category_chart(double x_length, double y_lower, double y_upper, double y_spacing,
                         double y_length);
void draw_pie_chart(double diameter);

}  // namespace corvid
