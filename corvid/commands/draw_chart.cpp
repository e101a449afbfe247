#include "corvid/commands/draw_chart.h"

#include "corvid/charts/current_chart.h"
#include "corvid/shell/console.h"

namespace corvid {

void draw_chart(double x_length, double y_length, double pie_diameter) {
  if (draw_current_chart(x_length, y_length, pie_diameter) == AfterDrawing::WaitForKey) read_key();
}

}  // namespace corvid
