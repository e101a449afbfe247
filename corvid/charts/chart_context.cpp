/*
 * Joins the stored axis bounds to the caller's lengths in one ChartContext, which refers to the
 * pen, state and type and so must not outlive them.
 */
#include "corvid/charts/chart_context.h"

namespace corvid {

ChartContext chart_context(Pen& pen, ChartState& state, const ChartType& type, double x_length, double y_length,
                           double pie_diameter, const SeriesStyle* style, const FullSets* full,
                           const ReportAxes* report) {
  const AxisSettings& x = state.settings.x_axis;
  const AxisSettings& y = state.settings.y_axis;
  // The values go by position, in the field order of ChartContext; pie_last_angle binds by
  // reference, which needs a non-const state.
  return ChartContext{pen,
                      state,
                      type,
                      {x.lower, x.upper, x.spacing, x_length},
                      {y.lower, y.upper, y.spacing, y_length},
                      pie_diameter,
                      state.pie_last_angle,
                      style,
                      full,
                      report};
}

}  // namespace corvid
