// The data drawing of the bar, stacked bar and line graphs; the entry point
// draw_category_chart is in chart_entry.h.
#pragma once

#include "corvid/charts/axis_scale.h"
#include "corvid/charts/category_table.h"

namespace corvid {

// Side-by-side bars: each taking set has a place in every category.
void draw_bars(double x_length, const CategoryTable& table, const AxisScale& y);
// One bar per category, the filled cells stacked from A upwards.
void draw_stacked_bars(double x_length, double y_length, const CategoryTable& table,
                       const AxisScale& y);
// One line per set through the category centres.
void draw_category_lines(double x_length, const CategoryTable& table, const AxisScale& y);

}  // namespace corvid
