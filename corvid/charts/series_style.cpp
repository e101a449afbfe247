#include "corvid/charts/series_style.h"

namespace corvid {

namespace {

// Set A keeps the solid line; each set after it a pattern told apart from
// the others at a glance.
constexpr LinePattern DEFAULT_PATTERNS[DATA_SET_COUNT] = {
    LinePattern::SOLID, LinePattern::DASHED, LinePattern::DOTTED, LinePattern::DASH_DOT, LinePattern::LONG_DASH,
};

}  // namespace

LinePattern line_pattern(const SeriesStyle* style, const DataSet& set, int16_t k) {
  if (!style || k < 0 || k >= DATA_SET_COUNT) return LinePattern::SOLID;
  if (style->pattern_given[k]) return style->patterns[k];
  if (style->default_patterns && set.representation == REP_LINES) return DEFAULT_PATTERNS[k];
  return LinePattern::SOLID;
}

SetPen::SetPen(Pen& pen, const SeriesStyle* style, int16_t k)
    : Pen(pen.target(), pen.char_width(), pen.char_height()),
      pen_(pen),
      pens_(style && style->pens),
      set_pen_(set_pen(k)) {}

SetPen::~SetPen() { take(FRAME_PEN); }

void SetPen::take(int number) {
  if (!pens_ || number == now_) return;
  pen_.select_pen(number);
  now_ = number;
}

void SetPen::plot_pen(double x, double y, int16_t code) {
  // A move draws nothing: the pen is taken when the line is.
  if (code == PEN_DRAW) take(set_pen_);
  pen_.plot_pen(x, y, code);
}

void SetPen::plot_text(double x, double y, double angle, const char* text) {
  take(FRAME_PEN);
  pen_.plot_text(x, y, angle, text);
}

void SetPen::plot_symbol(double x, double y, int16_t kind) {
  take(set_pen_);
  pen_.plot_symbol(x, y, kind);
}

void SetPen::select_pen(int number) {
  if (pens_) take(number);
}

}  // namespace corvid
