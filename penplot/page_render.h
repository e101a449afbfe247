// A drawing set on its page and stroked with cairo, as a pen plotter draws:
// black lines of a 0.3 mm pen with round ends and joins. One seam for every
// format: give it any cairo context whose user space is the page.
#pragma once
#include <cairo.h>

#include "penplot/drawing.h"
#include "penplot/page_setup.h"

namespace penplot {

constexpr double PEN_WIDTH_MM = 0.3;

// Strokes the drawing on cr, whose user space has units_per_inch units an
// inch with its origin at the page's top left, y downward (cairo's own way).
void draw_page(cairo_t* cr, const Drawing& drawing, const Page& page, double units_per_inch);

}  // namespace penplot
