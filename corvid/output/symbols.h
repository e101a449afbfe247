// The five data point symbols, drawn on whichever back end is active.
#pragma once
#include <cstdint>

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

// Marks (x, y) in inches with the symbol of the kind; the pen ends up at the
// centre. Any other kind draws nothing.
void plot_symbol(double x, double y, int16_t kind);

}  // namespace corvid
