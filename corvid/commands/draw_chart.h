// The state's chart as View and Plot draw it, with the pen they hand over.
#pragma once

#include "corvid/charts/chart_notice.h"
#include "corvid/charts/series_style.h"
#include "corvid/charts/report_axes.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"
#include "corvid/state/point_span.h"

namespace corvid {

// The chart of the current graph type at the caller's sizes; a type that
// names no chart draws nothing.
AfterDrawing draw_current_chart(Pen& pen, ChartState& state, double x_length, double y_length,
                                double pie_diameter, const SeriesStyle* style = nullptr,
                                const FullSets* full = nullptr, const ReportAxes* report = nullptr);

// A chart that ends on a notice waiting for a key (the pie chart without
// usable data) gets that key here, before the command goes on: on the
// screen, and also while a plot file is being written.
void draw_chart(Pen& pen, ChartState& state, double x_length, double y_length, double pie_diameter);

// What Plot draws on paper (a plot file, or the commands of one): the symbol
// set's line when it has a name, then the chart at the sizes the settings
// give. The key a notice waits for is the caller's. The command line's runs
// may tell the sets apart with a style, and a CSV file's chart draws every
// point of full, on the report's axes.
AfterDrawing draw_plot(PaperPen& pen, ChartState& state, const SeriesStyle* style = nullptr,
                       const FullSets* full = nullptr, const ReportAxes* report = nullptr);

}  // namespace corvid
