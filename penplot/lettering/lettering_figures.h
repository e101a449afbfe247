// The characters drawn stroke by stroke: the PC's pictures of the control
// codes, and signs and ligatures no Hershey font has, some made of the
// symbol set's own glyphs. In font units (lettering_shape.h).
#pragma once
#include <functional>

#include "penplot/lettering/lettering_shape.h"
#include "penplot/lettering/lettering_sources.h"

namespace penplot {

// A glyph of a face, false when the face has none or did not load.
using GlyphOf = std::function<bool(Face, char, GlyphShape*)>;

// False when a glyph it is made of is missing.
bool draw_figure(Figure figure, const GlyphOf& glyph, GlyphShape* shape);

}  // namespace penplot
