#include "corvid/output/view_plot.h"

namespace corvid {

void view_command() {}
void plot_command() {}

}  // namespace corvid
