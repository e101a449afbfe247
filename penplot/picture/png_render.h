// A drawing set on its page and stroked with cairo into an image, as a pen
// plotter draws: lines of the 0.3 mm pen with round ends and joins, each
// pen in its colour.
#pragma once
#include <cairo.h>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"
#include "penplot/picture/pen_colours.h"

namespace penplot {

// Strokes the drawing on cr, an image surface's context with
// units_per_inch pixels an inch, origin at the page's top left, y downward.
void draw_page(cairo_t* cr, const Drawing& drawing, const Page& page, double units_per_inch,
               const PenColours& colours = PenColours::monochrome());

}  // namespace penplot
