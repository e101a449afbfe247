#include "corvid/charts/chart_notice.h"

#include "corvid/output/plot_device.h"

namespace corvid {

void show_chart_notice(const char* message) {
  plot_text(0, 5.0, 0, message);
  plot_text(0, 4.5, 0, "Press any key to continue");
}

void show_no_data() { show_chart_notice("No data available for this type of graph..."); }

}  // namespace corvid
