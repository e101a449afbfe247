// The legend's keys of sets told apart show what the chart draws: a line in
// the set's pattern, its symbol, both, or a box of its hatching, each in the
// set's pen and pen 1 taken back for the title.
#include "corvid/charts/legend_key.h"

#include <gtest/gtest.h>

#include <string>

#include "corvid/charts/hatch.h"
#include "tests/corvid/charts/plot_text.h"

namespace corvid {
namespace {

using corvid_test::plot_text_of;

std::string key_of(int16_t representation, int16_t k, LegendKeys keys, bool pens = true) {
  SeriesStyle style;
  style.pens = pens;
  style.default_patterns = true;
  DataSet set{};
  set.representation = representation;
  return plot_text_of([&](PaperPen& pen) { draw_styled_key(pen, style, set, k, keys, 1, 2, 0.05, 0.125); });
}

std::string symbol_at(double x, double y, int16_t kind) {
  return plot_text_of([&](PaperPen& pen) { pen.plot_symbol(x, y, kind); });
}

TEST(LegendKey, AKeyIsDrawnAsItsSetIs) {
  // Set B as lines alone: dashed, the pattern the chart gives its line.
  EXPECT_EQ(key_of(REP_LINES, 1, LegendKeys::Symbols),
            "MA 1.000 2.050\nSP 3\nPA 1.120 2.050\nMA 1.180 2.050\nPA 1.300 2.050\nMA 1.360 2.050\nPA 1.400 2.050\n"
            "SP 1\n");
  // Set A keeps its plain line.
  EXPECT_EQ(key_of(REP_LINES, 0, LegendKeys::Symbols), "MA 1.000 2.050\nSP 2\nPA 1.400 2.050\nSP 1\n");
  // Symbols alone: the symbol, in the middle of the line's room.
  EXPECT_EQ(key_of(REP_SYMBOLS, 2, LegendKeys::Symbols), "SP 4\n" + symbol_at(1.2, 2.05, 2) + "SP 1\n");
  // Both: the symbol on a plain line, as the chart draws them.
  EXPECT_EQ(key_of(REP_BOTH, 3, LegendKeys::Symbols),
            "MA 1.000 2.050\nSP 5\nPA 1.400 2.050\n" + symbol_at(1.2, 2.05, 3) + "SP 1\n");
  // A bar's key: a box of the set's own hatching.
  EXPECT_EQ(key_of(REP_BOTH, 4, LegendKeys::Boxes),
            "MA 1.000 2.000\nSP 6\n" + plot_text_of([](PaperPen& pen) {
              draw_set_hatched_box(pen, 1, 1 + KEY_BOX_WIDTH, 2, 2.125, 4);
            }).substr(15) + "SP 1\n");
  // Without pens the same strokes, no pen named.
  EXPECT_EQ(key_of(REP_LINES, 0, LegendKeys::Symbols, false), "MA 1.000 2.050\nPA 1.400 2.050\n");
}

}  // namespace
}  // namespace corvid
