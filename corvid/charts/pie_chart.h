// The pie chart of data set A; the entry point draw_pie_chart is in
// chart_entry.h.
#pragma once
#include <string>

namespace corvid {

// The end angle of the previous slice, carried from slice to slice; 0 at
// program start and again after a slice that reaches the total.
extern double pie_last_angle;

void draw_pie_circle(double r, double cx, double cy);
void draw_pie_slices(double r, double cx, double cy);
void draw_pie_slice(double r, double cx, double cy, double total, double cumulative,
                    const std::string& text);

}  // namespace corvid
