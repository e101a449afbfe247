// Text as a draughtsman letters it with a pen. The text keeps the width the
// chart that wrote it gave it, one cell as wide as the text is high for each
// character, and within that width each character takes the room of its own
// shape, the room left over shared out evenly between them (half a share
// before the first and after the last); where the letters are wider than
// their cells they are narrowed a little instead. A script's letters join,
// so they keep the font's own spacing, the run in the middle of its cells.
// Box drawing and blocks stay in their own cells, so that they join the
// lines above and below.
// Set proportionally instead, a text's letters keep their own widths, the
// run centred in its cells, so that it reads as type does and still stands
// where its cells are.
// Capitals are the given height, the line starts on its baseline at the
// text's point, turned by its angle. A character without a drawing is a
// small box.
#pragma once
#include "penplot/drawing/drawing.h"
#include "penplot/drawing/plot_commands.h"
#include "penplot/lettering/lettering_glyphs.h"

namespace penplot {

// The box of a missing character, in parts of the cell: left, bottom, right, top.
constexpr double MISSING_BOX[4] = {0.2, 0.0, 0.8, 0.7};
// Letters never stand closer than this, in parts of the text's height.
constexpr double LETTER_GAP_MIN = 0.1;
// Set proportionally, two letters stand this far apart, in parts of the
// text's height: about what a typeface leaves between its letters.
constexpr double PROPORTIONAL_GAP = 0.2;

enum class LetterSpacing {
  CELLS,         // the room of the cells shared out between the letters
  PROPORTIONAL,  // the letters at their own widths, centred in their cells
};

// Traces a TEXT command's characters into drawing, and the text itself
// where it stands unless it is blank. Returns how many of its characters
// had no drawing.
int letter_text(LetteringFont& font, const PlotCommand& text, Drawing* drawing,
                LetterSpacing spacing = LetterSpacing::CELLS);

}  // namespace penplot
