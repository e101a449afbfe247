// Axes with ticks, labels and titles, the plot frame and the graph title.
#pragma once
#include "corvid/charts/axis_scale.h"
#include "corvid/charts/plot_layout.h"
#include "corvid/charts/report_axes.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// The labels take the axis's format from the settings; with report, their
// decimals from the step (unless the digits were given) and only every Nth
// of them where they would print over each other.
void draw_value_axis(Pen& pen, const ChartSettings& settings, Axis axis, double length, const AxisScale& scale,
                     const char* title, const ReportAxes* report = nullptr);
// With report, only every Nth label where they would print over each other.
void draw_category_axis(Pen& pen, double length, int n, const char* const* labels, const char* title,
                        const ReportAxes* report = nullptr);
void draw_plot_frame(Pen& pen, double x_length, double y_length);
void draw_graph_title(Pen& pen, const ChartSettings& settings, double x_length, double y_length);

}  // namespace corvid
