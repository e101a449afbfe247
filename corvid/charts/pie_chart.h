// The pie chart of data set A.
#pragma once
#include <string>

#include "corvid/charts/chart_context.h"
#include "corvid/charts/chart_notice.h"

namespace corvid {

// The circle, one slice a point with its label and percentage, and the graph
// title; a set that cannot be cut into slices gets a notice that waits for a
// key instead.
AfterDrawing draw_pie_chart(const ChartContext& chart);

// The end angle of the previous slice, carried from slice to slice; 0 at
// program start and again after a slice that reaches the total.
extern double pie_last_angle;

void draw_pie_circle(Pen& pen, double r, double cx, double cy);
void draw_pie_slices(Pen& pen, double r, double cx, double cy);
void draw_pie_slice(Pen& pen, double r, double cx, double cy, double total, double cumulative,
                    const std::string& text);

}  // namespace corvid
