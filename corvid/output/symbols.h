// The five data point symbols: in whole pixels on the screen, in inches on
// paper. The pens' plot_symbol draws them.
#pragma once
#include <cstdint>

#include "corvid/output/screen_pen.h"

namespace corvid {

enum SymbolKind : int16_t {
  SYM_SQUARE = 0,
  SYM_TRIANGLE = 1,
  SYM_DIAMOND = 2,
  SYM_CROSS = 3,
  SYM_PLUS = 4,
};

// Half the width and height of a symbol: on paper in inches, on the screen
// in whole pixels.
constexpr double SYMBOL_HALF_SIZE = 0.05;
constexpr int SCREEN_SYMBOL_HALF_COLUMNS = 5;
constexpr int SCREEN_SYMBOL_HALF_ROWS = 2;

// The symbol's strokes through raster_pen around the centre pixel, then a
// move to the centre. Any other kind draws nothing.
void draw_screen_symbol(Pixel centre, int16_t kind);
// The symbol's strokes through the pen's plot_pen around (x, y) in inches,
// then a move to the centre.
void draw_paper_symbol(Pen& pen, double x, double y, int16_t kind);

}  // namespace corvid
