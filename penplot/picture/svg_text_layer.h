// The texts of an SVG picture as text, over their strokes and unseen
// (fill-opacity 0), as a scanned page carries its words: each where its
// lettering stands, at its height and angle, stretched to the width of its
// cells, so that a reader finds it and selects it there.
#pragma once
#include <string>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"

namespace penplot {

// What a font's capitals are of its size, near enough for any reader's
// font: the invisible text is as tall as the lettering it lies over.
constexpr double TEXT_LAYER_CAP_HEIGHT = 0.7;

// Appends the layer, a group of <text> elements, to the document *svg
// whose page is height points high; nothing for a drawing without texts.
void append_svg_text_layer(const Drawing& drawing, const Page& page, double height, std::string* svg);

}  // namespace penplot
