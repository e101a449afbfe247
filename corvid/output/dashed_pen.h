// A line pattern laid out along what a chart draws: the pen it wraps is
// handed the dashes as strokes of their own, so that the screen, a plot
// file, a picture and a plotter behind it all draw the same pattern. The
// pattern runs on over the corners of a polyline and begins anew at each
// move; symbols and texts go to the wrapped pen as they are, and so does
// everything of a solid line.
#pragma once
#include <cstdint>
#include <string_view>

#include "corvid/output/pen.h"

namespace corvid {

enum class LinePattern : int8_t { SOLID, DASHED, DOTTED, DASH_DOT, LONG_DASH };

constexpr int LINE_PATTERN_COUNT = 5;

// The names the command line takes ("dashed", "dotted", "dash-dot",
// "long-dash"; "solid" for the plain line); false for any other.
bool line_pattern_named(std::string_view name, LinePattern* pattern);
const char* line_pattern_name(LinePattern pattern);

class DashedPen : public Pen {
 public:
  DashedPen(Pen& pen, LinePattern pattern);

  void plot_pen(double x, double y, int16_t code) override;
  void plot_text(double x, double y, double angle, const char* text) override;
  void plot_symbol(double x, double y, int16_t kind) override;
  void select_pen(int number) override;

 private:
  void dash_to(double x, double y);

  Pen& pen_;
  LinePattern pattern_;
  double x_ = 0, y_ = 0;  // where the line stands
  int element_ = 0;       // of the pattern, and how far into it
  double into_ = 0;
  bool drawn_to_here_ = false;  // the wrapped pen stands at (x_, y_) with its line open
};

}  // namespace corvid
