// The pie chart of data set A.
#pragma once
#include <string>

#include "corvid/charts/chart_context.h"
#include "corvid/charts/chart_notice.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// The circle, one slice a point with its label and percentage, and the graph
// title; a set that cannot be cut into slices gets a notice that waits for a
// key instead.
AfterDrawing draw_pie_chart(const ChartContext& chart);

// The slices take their label's place from the end angle of the previous
// slice, which the state carries (ChartState::pie_last_angle).
void draw_pie_circle(Pen& pen, double r, double cx, double cy);
void draw_pie_slices(Pen& pen, const DataSet& a, double& pie_last_angle, double r, double cx, double cy);
void draw_pie_slice(Pen& pen, double& pie_last_angle, double r, double cx, double cy, double total,
                    double cumulative, const std::string& text);

}  // namespace corvid
