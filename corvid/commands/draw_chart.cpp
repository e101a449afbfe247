#include "corvid/commands/draw_chart.h"

#include "corvid/charts/current_chart.h"
#include "corvid/output/plot_device.h"
#include "corvid/shell/console.h"
#include "corvid/state/chart_state.h"

namespace corvid {

void draw_chart(double x_length, double y_length, double pie_diameter) {
  if (draw_current_chart(x_length, y_length, pie_diameter) == AfterDrawing::WaitForKey) read_key();
}

AfterDrawing draw_plot() {
  plot_symbol_set_line(settings.symbol_set);
  return draw_current_chart(settings.x_axis.length, settings.y_axis.length, settings.x_axis.length);
}

}  // namespace corvid
