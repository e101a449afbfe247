#include "corvid/charts/series_style.h"

namespace corvid {

namespace {

// Set A keeps the solid line; each set after it a pattern told apart from
// the others at a glance.
constexpr LinePattern MONOCHROME_PATTERNS[DATA_SET_COUNT] = {
    LinePattern::SOLID, LinePattern::DASHED, LinePattern::DOTTED, LinePattern::DASH_DOT, LinePattern::LONG_DASH,
};

}  // namespace

LinePattern line_pattern(const SeriesStyle& style, const DataSet& set, int16_t k) {
  if (k < 0 || k >= DATA_SET_COUNT) return LinePattern::SOLID;
  if (style.pattern_given[k]) return style.patterns[k];
  if (style.default_patterns && set.representation == REP_LINES) return MONOCHROME_PATTERNS[k];
  return LinePattern::SOLID;
}

void take_set_pen(Pen& pen, const SeriesStyle* style, int16_t k) {
  if (style && style->pens) pen.select_pen(set_pen(k));
}

void take_frame_pen(Pen& pen, const SeriesStyle* style) {
  if (style && style->pens) pen.select_pen(FRAME_PEN);
}

}  // namespace corvid
