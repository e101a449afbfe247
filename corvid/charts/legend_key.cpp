/*
 * Draws one legend key through the same SetPen and DashedPen wrappers as the XY graph's sets, so
 * that pen and pattern agree with the plot.
 */
#include "corvid/charts/legend_key.h"

#include "corvid/charts/hatch.h"
#include "corvid/output/dashed_pen.h"

namespace corvid {

double styled_key_width(LegendKeys keys) { return keys == LegendKeys::Boxes ? KEY_BOX_WIDTH : KEY_LINE_LENGTH; }

void draw_styled_key(Pen& pen, const SeriesStyle& style, const DataSet& set, int16_t k, LegendKeys keys, double x,
                     double y, double sy, double box_height) {
  // Its destructor takes the frame's pen back, so the title draw_legend writes next is not in the
  // set's pen.
  SetPen in_pen(pen, &style, k);
  if (keys == LegendKeys::Boxes) {
    draw_set_hatched_box(in_pen, x, x + KEY_BOX_WIDTH, y, y + box_height, k);
    return;
  }
  const double middle = y + sy;
  if (set.representation != REP_SYMBOLS) {
    DashedPen line(in_pen, line_pattern(&style, set, k));
    line.plot_pen(x, middle, PEN_MOVE);
    line.plot_pen(x + KEY_LINE_LENGTH, middle, PEN_DRAW);
  }
  // The symbol goes to in_pen directly, past the dashed line, and sits at its middle, 0.2 inches
  // from x.
  if (set.representation != REP_LINES) in_pen.plot_symbol(x + KEY_LINE_LENGTH / 2, middle, k);
}

}  // namespace corvid
