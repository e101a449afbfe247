// A drawing on its page as an SVG document: one path of every polyline,
// stroked with the round 0.3 mm pen, coordinates in points to a thousandth.
#pragma once
#include <string>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"

namespace penplot {

// Appends the whole document to *svg.
void write_svg(const Drawing& drawing, const Page& page, std::string* svg);

}  // namespace penplot
