// Temporary, in this branch only: empty XY entry points and chart helpers so
// View and Plot link before the XY graph lands.
#include "corvid/charts/axes.h"
#include "corvid/charts/axis_scale.h"
#include "corvid/charts/chart_entry.h"
#include "corvid/charts/hatch_grid_legend.h"

namespace corvid {

void draw_xy_graph(double, double, double, double, double, double, double, double) {}
void show_no_data() {}
DataRange data_range(int16_t, Coordinate) { return DataRange{0, 0}; }
AxisScale resolve_axis(double, double, double, double, double, double, bool) {
  return AxisScale{0, 1, 1, 1};
}
void draw_category_axis(double, int, const char* const*, const char*) {}
void draw_value_axis(Axis, double, const AxisScale&, const char*) {}
void draw_graph_title(double, double) {}
void draw_plot_frame(double, double) {}
void draw_grid(double, double, double, double, double, double, int16_t) {}
void draw_hatched_box(double, double, double, double, int16_t) {}
void draw_legend(bool, int16_t) {}

}  // namespace corvid
