/*
 * Writes a notice as two lines of text through the pen, without itself waiting for a key.
 */
#include "corvid/charts/chart_notice.h"

#include "corvid/output/pen.h"

namespace corvid {

void show_chart_notice(Pen& pen, const char* message) {
  pen.plot_text(0, 5.0, 0, message);
  pen.plot_text(0, 4.5, 0, "Press any key to continue");
}

void show_no_data(Pen& pen) { show_chart_notice(pen, "No data available for this type of graph..."); }

}  // namespace corvid
