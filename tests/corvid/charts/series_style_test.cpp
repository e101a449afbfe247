// Which pattern a set's line takes: the one the user gave, else in black
// and white one of its own when the set has no symbols to tell it by.
#include "corvid/charts/series_style.h"

#include <gtest/gtest.h>

namespace corvid {
namespace {

TEST(SeriesStyle, ALineTakesTheGivenPatternElseInMonochromeOneOfItsSetsOwn) {
  struct Case {
    bool monochrome;
    bool given;
    int16_t representation;
    int16_t k;
    LinePattern pattern;
  };
  const Case cases[] = {
      {false, false, REP_LINES, 1, LinePattern::SOLID},      // colours tell the sets apart
      {true, false, REP_LINES, 0, LinePattern::SOLID},       // set A keeps the plain line
      {true, false, REP_LINES, 1, LinePattern::DASHED},
      {true, false, REP_LINES, 2, LinePattern::DOTTED},
      {true, false, REP_LINES, 3, LinePattern::DASH_DOT},
      {true, false, REP_LINES, 4, LinePattern::LONG_DASH},
      {true, false, REP_BOTH, 2, LinePattern::SOLID},        // its symbols tell it apart
      {false, true, REP_LINES, 0, LinePattern::DOTTED},      // given: in colour too
      {true, true, REP_BOTH, 2, LinePattern::DOTTED},
      {true, false, REP_LINES, 5, LinePattern::SOLID},       // no such set
  };
  DataSet lines{};
  lines.representation = REP_LINES;
  EXPECT_EQ(line_pattern(nullptr, lines, 2), LinePattern::SOLID);  // no style, as the program always drew
  for (const Case& c : cases) {
    SeriesStyle style;
    style.default_patterns = c.monochrome;
    if (c.given && c.k >= 0 && c.k < DATA_SET_COUNT) {
      style.pattern_given[c.k] = true;
      style.patterns[c.k] = LinePattern::DOTTED;
    }
    DataSet set{};
    set.representation = c.representation;
    EXPECT_EQ(line_pattern(&style, set, c.k), c.pattern)
        << "monochrome " << c.monochrome << " given " << c.given << " set " << c.k;
  }
}

}  // namespace
}  // namespace corvid
