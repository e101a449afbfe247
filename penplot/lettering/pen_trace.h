// The plot commands traced into a drawing, as the pen would move: moves
// start a new line, draws extend it, texts are lettered in the font of the
// symbol set last named.
#pragma once
#include <string>
#include <vector>

#include "penplot/drawing/drawing.h"
#include "penplot/drawing/plot_commands.h"
#include "penplot/lettering/lettering.h"

namespace penplot {

struct TraceNotes {
  // Symbol set names without a font of their own, each named once.
  std::vector<std::string> unknown_symbol_sets;
  int missing_characters = 0;
};

// False with *error when a font the drawing needs cannot be loaded.
bool trace_plot(const PlotCommands& commands, Drawing* drawing, TraceNotes* notes, std::string* error,
                LetterSpacing spacing = LetterSpacing::CELLS);

}  // namespace penplot
