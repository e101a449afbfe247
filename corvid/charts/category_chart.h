// The bar, stacked bar and line graphs: the Text-Numeric sets by category.
#pragma once

#include "corvid/charts/axis_scale.h"
#include "corvid/charts/category_table.h"

namespace corvid {

// The chart of the current type (bar, stacked bar or line) on an X axis of
// categories; the Y bounds and spacing as stored, Automatic markers included.
void draw_category_chart(double x_length, double y_lower, double y_upper, double y_spacing,
                         double y_length);

// Side-by-side bars: each taking set has a place in every category.
void draw_bars(double x_length, const CategoryTable& table, const AxisScale& y);
// One bar per category, the filled cells stacked from A upwards.
void draw_stacked_bars(double x_length, double y_length, const CategoryTable& table,
                       const AxisScale& y);
// One line per set through the category centres.
void draw_category_lines(double x_length, const CategoryTable& table, const AxisScale& y);

}  // namespace corvid
