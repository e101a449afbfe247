// One tick of an axis with its label, and the axes' titles: the value,
// category and date axes draw theirs alike.
#pragma once
#include <cstddef>

#include "corvid/output/pen.h"

namespace corvid {

// A tick down from the X axis's line at x and back to the line, with the
// label (none for nullptr) centred under it.
void draw_x_tick(Pen& pen, double x, const char* label);
// A tick left from the Y axis's line at y and back to the line, with the
// label (none for nullptr) ending left of it, centred on the tick.
void draw_y_tick(Pen& pen, double y, const char* label);
// The title under the X axis's labels, centred on the first span inches of
// the axis.
void draw_x_title(Pen& pen, double span, const char* title);
// The Y axis's title, reading upward, centred on the first span inches of
// the axis and two character widths clear of its longest label.
void draw_y_title(Pen& pen, double span, size_t longest_label, const char* title);

}  // namespace corvid
