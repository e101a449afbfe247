/*
 * Places and draws the row of keys and titles that stands below a chart. layout_legend goes over
 * the sets twice: first to add up the room they take, which gives the centred start, then to give
 * each set its own x. draw_legend takes those places as they are and puts a key and a title at
 * each, so a change of width or gap belongs in the layout alone.
 */
#include "corvid/charts/legend.h"

#include <cstring>

#include "corvid/charts/hatch.h"
#include "corvid/charts/legend_key.h"
#include "corvid/charts/plot_layout.h"
#include "corvid/output/pen.h"
#include "corvid/output/screen_pen.h"
#include "corvid/output/symbols.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/graphics_page.h"

namespace corvid {

namespace {

// The last pixel column of the screen, in inches.
constexpr double SCREEN_RIGHT_LIMIT = (platform::GraphicsPage::WIDTH - 1) / SCREEN_X_PIXELS_PER_INCH;

bool in_legend(const DataSet& set, int16_t kind) {
  return set.has_legend && set.kind == kind && set.count >= 1;
}

// The count stops one short of the buffer's size, so a title that lost its terminator is not read
// past its end.
double title_length(const DataSet& set) {
  return static_cast<double>(strnlen(set.legend_title, sizeof set.legend_title - 1));
}

}  // namespace

LegendLayout layout_legend(const Pen& pen, const ChartState& state, LegendKeys keys, int16_t kind,
                           const SeriesStyle* style) {
  const DataSet (&data_sets)[DATA_SET_COUNT] = state.data_sets;
  const bool use_symbols = keys == LegendKeys::Symbols;
  LegendLayout layout{};
  // The layout is all zeros here, so its count of 0 makes draw_legend draw nothing.
  if (keys == LegendKeys::None) return layout;
  const bool screen = pen.target() == TARGET_SCREEN;
  const double cw = pen.char_width();
  // The symbol keys are as big as the symbols the back end draws.
  layout.sx = screen ? SCREEN_SYMBOL_HALF_COLUMNS / SCREEN_X_PIXELS_PER_INCH : SYMBOL_HALF_SIZE;
  layout.sy = screen ? SCREEN_SYMBOL_HALF_ROWS / SCREEN_Y_PIXELS_PER_INCH : SYMBOL_HALF_SIZE;
  layout.lead = style               ? styled_key_width(keys) + cw / 2
                : use_symbols         ? 2 * layout.sx + cw / 2
                                      : cw / 2 + KEY_BOX_WIDTH;

  double total = 0;
  // The two extra characters keep an entry clear of the next. With cw 0.1 and a plain box key,
  // lead is 0.05 + 0.5 = 0.55, and a title of 5 letters takes 7 * 0.1 + 0.55 = 1.25 inches.
  for (const DataSet& set : data_sets)
    if (in_legend(set, kind)) total += (title_length(set) + 2) * cw + layout.lead;

  // Centred on the X axis as the settings give its length, on the screen too.
  double x = (state.settings.x_axis.length - total) / 2 + PLOT_LEFT;
  // A row at least 3 inches longer than the axis would start at or left of the page's edge: length
  // 5 and total 9 give -2 + 1.5 = -0.5. The negated test catches a NaN too.
  if (!(x > 0)) x = cw / 4;
  layout.y = X_LABEL_TOP - 5 * pen.char_height();

  for (int16_t k = 0; k < DATA_SET_COUNT; ++k) {
    const DataSet& set = data_sets[k];
    if (!in_legend(set, kind)) continue;
    double w = (title_length(set) + 2) * cw + layout.lead;
    // The row ends at the first entry that does not fit, even if a shorter one after it would. The
    // width tested includes the two characters of gap behind the title.
    if (screen && x + w > SCREEN_RIGHT_LIMIT) break;
    // Sets are skipped, so an entry's place is not its set number: with only A and C in the row,
    // sets holds 0 and 2. The key and title are looked up by this number.
    layout.sets[layout.count] = k;
    layout.x[layout.count] = x;
    ++layout.count;
    x = x + w;
  }
  return layout;
}

void draw_legend(Pen& pen, const ChartState& state, LegendKeys keys, int16_t kind, const SeriesStyle* style) {
  const bool use_symbols = keys == LegendKeys::Symbols;
  const LegendLayout layout = layout_legend(pen, state, keys, kind, style);
  for (int i = 0; i < layout.count; ++i) {
    const int16_t k = layout.sets[i];
    const double x = layout.x[i];
    if (style)
      draw_styled_key(pen, *style, state.data_sets[k], k, keys, x, layout.y, layout.sy, 1.25 * pen.char_height());
    else if (use_symbols)
      pen.plot_symbol(x + layout.sx, layout.y + layout.sy, k);
    else
      draw_hatched_box(pen, x, x + KEY_BOX_WIDTH, layout.y, layout.y + 1.25 * pen.char_height(),
                       k);
    // Keep the title inside its buffer even if it lost its end.
    char title[sizeof(DataSet::legend_title)];
    copy_text(title, sizeof title, state.data_sets[k].legend_title);
    pen.plot_text(x + layout.lead, layout.y, 0, title);
  }
}

}  // namespace corvid
