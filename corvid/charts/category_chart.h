// The bar, stacked bar and line graphs: the Text-Numeric sets by category.
#pragma once

#include "corvid/charts/axis_scale.h"
#include "corvid/charts/category_table.h"
#include "corvid/charts/chart_context.h"
#include "corvid/charts/chart_notice.h"

namespace corvid {

// The chart of the current type (bar, stacked bar or line) on an X axis of
// categories.
AfterDrawing draw_category_chart(const ChartContext& chart);

// Side-by-side bars: each taking set has a place in every category.
void draw_bars(Pen& pen, double x_length, const CategoryTable& table, const AxisScale& y);
// One bar per category, the filled cells stacked from A upwards.
void draw_stacked_bars(Pen& pen, double x_length, double y_length, const CategoryTable& table,
                       const AxisScale& y);
// One line per set through the category centres.
void draw_category_lines(Pen& pen, double x_length, const CategoryTable& table, const AxisScale& y);

}  // namespace corvid
