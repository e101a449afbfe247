// What a chart shows instead of itself when the data cannot make it: two
// texts at the top left of the page or the paper.
#pragma once

#include "corvid/output/pen.h"

namespace corvid {

// How a drawing ends: done, or with a notice that waits for a key before the
// command goes on (the pie chart's; the other charts' notices are answered by
// the key View waits for anyway, and Plot waits for none).
enum class AfterDrawing { Done, WaitForKey };

// The message, and "Press any key to continue" under it.
void show_chart_notice(Pen& pen, const char* message);
// The notice of an XY, bar, stacked bar or line graph without suitable data.
void show_no_data(Pen& pen);

}  // namespace corvid
