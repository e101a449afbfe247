// Whatever takes a chart's pen commands instead of a plot file: the same
// moves, draws, texts and symbol set name that Plot writes, in inches, for a
// picture to be drawn from them directly.
#pragma once
#include <cstdint>

namespace corvid {

class PenSink {
 public:
  virtual ~PenSink() = default;
  // The "SS" line: the symbol set named for the plotting program.
  virtual void symbol_set(const char* name) = 0;
  // "MA" (draw false) or "PA" (draw true).
  virtual void pen(double x, double y, bool draw) = 0;
  // "PS": a code-page-437 text with its lower left corner at x, y.
  virtual void text(double x, double y, double size, double angle, const char* text) = 0;
};

}  // namespace corvid
