// A drawing on its page as an SVG document: one path of every run of
// polylines in one colour, stroked with the round 0.3 mm pen, coordinates in
// points to a thousandth, and the texts over them as invisible text
// (svg_text_layer.h).
// A path's d attribute ends once it passes SVG_PATH_MAX_BYTES and the next
// path goes on, so that readers that bound an attribute (libxml2 refuses
// one of 10 MB) read any drawing.
#pragma once
#include <cstddef>
#include <string>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"
#include "penplot/picture/pen_colours.h"

namespace penplot {

constexpr std::size_t SVG_PATH_MAX_BYTES = 256 * 1024;

// Appends the whole document to *svg; always true, in the form of every
// format's writer (picture_format.h).
bool write_svg(const Drawing& drawing, const Page& page, const PenColours& colours, std::string* svg,
               std::string* error);

}  // namespace penplot
