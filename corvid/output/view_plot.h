// View (the chart on the graphics screen) and Plot (the chart into a plot file).
#pragma once

namespace corvid {

void view_command();
void plot_command();

}  // namespace corvid
