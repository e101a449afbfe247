// The charts by category (bar, stacked bar, line): the Text-Numeric sets on
// an X axis of their labels, in the frame of the axes; the marks inside the
// frame are each type's own, named by its row of the chart table.
#pragma once

#include "corvid/charts/axis_scale.h"
#include "corvid/charts/category_table.h"
#include "corvid/charts/chart_context.h"
#include "corvid/charts/chart_notice.h"
#include "corvid/charts/series_style.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// What the marks of a chart by category are drawn in.
struct CategoryPlot {
  const ChartState& state;
  const CategoryTable& table;
  const AxisScale& y;
  double x_length;
  double y_length;
  const SeriesStyle* style;  // null: as the interactive program draws
  // Bars grow from zero (negative ones downward) instead of from the axis's
  // lower end, and stacks of negative values downward from zero.
  bool from_zero = false;
};

// The chart of the context's type on an X axis of categories.
AfterDrawing draw_category_chart(const ChartContext& chart);

// Side-by-side bars: each taking set has a place in every category.
void draw_bars(Pen& pen, const CategoryPlot& plot);
// One bar per category, the filled cells stacked from A upwards.
void draw_stacked_bars(Pen& pen, const CategoryPlot& plot);
// One line per set through the category centres.
void draw_category_lines(Pen& pen, const CategoryPlot& plot);

}  // namespace corvid
