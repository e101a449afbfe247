// How the sets of a chart drawn from the command line are told apart when
// asked: each in a pen of its own, its line in a pattern, its bars in a
// hatching no other set has, and a legend that shows what is drawn. The
// interactive program draws with no style at all, as it always did.
#pragma once
#include <cstdint>

#include "corvid/output/dashed_pen.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

struct SeriesStyle {
  bool pens = false;              // frame, axes and texts in pen 1, set A in pen 2, B in 3, ...
  bool default_patterns = false;  // sets drawn as lines alone get patterns of their own
  bool pattern_given[DATA_SET_COUNT] = {};
  LinePattern patterns[DATA_SET_COUNT] = {};
};

// The pen of set k (0 for A), and of the frame, the axes and the texts.
constexpr int set_pen(int16_t k) { return k + 2; }
constexpr int FRAME_PEN = 1;

// The pattern set k's line is drawn in: the one given, else one of its own
// for a set drawn as lines alone where the style gives patterns, else solid
// (also without a style).
LinePattern line_pattern(const SeriesStyle* style, const DataSet& set, int16_t k);

// What a set draws, handed on to the chart's pen: its lines and symbols in
// the set's pen, its texts (a pie's labels) in the frame's, each pen taken
// as it changes and pen 1 taken back at the end. Without a style, or with
// one that asks for no pens, the chart's pen call for call.
class SetPen : public Pen {
 public:
  SetPen(Pen& pen, const SeriesStyle* style, int16_t k);
  ~SetPen() override;
  SetPen(const SetPen&) = delete;
  SetPen& operator=(const SetPen&) = delete;

  void plot_pen(double x, double y, int16_t code) override;
  void plot_text(double x, double y, double angle, const char* text) override;
  void plot_symbol(double x, double y, int16_t kind) override;
  void select_pen(int number) override;

 private:
  void take(int number);

  Pen& pen_;
  bool pens_;
  int set_pen_;
  int now_ = FRAME_PEN;
};

}  // namespace corvid
