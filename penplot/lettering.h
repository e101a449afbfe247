// Text as a pen letters it: each character a cell as wide as the text is
// high, the font's glyph centred in it, capitals the given height, the line
// starting on its baseline at the text's point and turned by its angle. The
// cells keep the layout of the chart that wrote the text, which measured
// every character as one such cell. A character the font lacks is drawn as a
// small box in its cell.
#pragma once
#include "penplot/drawing.h"
#include "penplot/plot_commands.h"
#include "penplot/stroke_font.h"

namespace penplot {

// The box of a missing character, in parts of the cell: left, bottom, right, top.
constexpr double MISSING_BOX[4] = {0.2, 0.0, 0.8, 0.7};

// Traces a TEXT command's characters into drawing. Returns how many of them
// the font lacked.
int letter_text(const StrokeFont& font, const PlotCommand& text, Drawing* drawing);

}  // namespace penplot
