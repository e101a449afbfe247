// A drawing on its page as an SVG document: one path of every run of
// polylines in one colour, stroked with the round 0.3 mm pen, coordinates in
// points to a thousandth.
#pragma once
#include <string>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"
#include "penplot/picture/pen_colours.h"

namespace penplot {

// Appends the whole document to *svg.
void write_svg(const Drawing& drawing, const Page& page, std::string* svg, const PenColours& colours = {});

}  // namespace penplot
