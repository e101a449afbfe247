/*
 * Picks the draw call by the graph type in the global settings and tells the caller whether to
 * wait for a key.
 */
#include "corvid/charts/current_chart.h"

#include "corvid/charts/category_chart.h"
#include "corvid/charts/pie_chart.h"
#include "corvid/charts/xy_graph.h"
#include "corvid/state/chart_state.h"

namespace corvid {

AfterDrawing draw_current_chart(double x_length, double y_length, double pie_diameter) {
  const AxisSettings& x = settings.x_axis;
  const AxisSettings& y = settings.y_axis;
  switch (settings.graph_type) {
    case GRAPH_XY:
      draw_xy_graph(x.lower, x.upper, x.spacing, x_length, y.lower, y.upper, y.spacing, y_length);
      return AfterDrawing::Done;
    case GRAPH_BAR:
    case GRAPH_STACKED_BAR:
    case GRAPH_LINE:
      // The X axis is made of labels, so only its length is passed, without bounds or spacing.
      draw_category_chart(x_length, y.lower, y.upper, y.spacing, y_length);
      return AfterDrawing::Done;
    case GRAPH_PIE:
      return draw_pie_chart(pie_diameter);
    // A code that names no type draws nothing and still counts as done.
    default:
      return AfterDrawing::Done;
  }
}

}  // namespace corvid
