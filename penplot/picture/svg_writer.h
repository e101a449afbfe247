// A drawing on its page as an SVG document: one path of every polyline,
// stroked with the round 0.3 mm pen, coordinates in points to a thousandth.
#pragma once
#include <string>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"

namespace penplot {

// Appends the whole document to *svg; always true, in the form of every
// format's writer (picture_format.h).
bool write_svg(const Drawing& drawing, const Page& page, std::string* svg, std::string* error);

}  // namespace penplot
