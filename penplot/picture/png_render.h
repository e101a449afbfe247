// A drawing set on its page and rasterised into an image, as a pen plotter
// draws: lines of the 0.3 mm pen with round ends and joins, each pen in its
// colour.
#pragma once
#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"
#include "penplot/picture/pen_colours.h"
#include "penplot/picture/stroke_raster.h"

namespace penplot {

// Strokes the drawing on raster, an image of units_per_inch pixels an inch,
// origin at the page's top left, y downward.
void draw_page(StrokeRaster* raster, const Drawing& drawing, const Page& page, double units_per_inch,
               const PenColours& colours = PenColours::monochrome());

}  // namespace penplot
