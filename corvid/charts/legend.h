// The legend row under a chart: a key and the legend title of each set that
// has one.
#pragma once
#include <cstdint>
#include <string>

#include "corvid/charts/chart_types.h"
#include "corvid/charts/series_style.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// The keys are symbols (XY and line graphs) or hatched boxes (bars), as the
// chart's row says; only sets of the given kind take part. A chart whose
// row has no keys has no legend.
// With a style each key shows what the chart draws for its set
// (legend_key.h).
void draw_legend(Pen& pen, const ChartState& state, LegendKeys keys, int16_t kind,
                 const SeriesStyle* style = nullptr);

// Where draw_legend puts its entries on the active target: the key of entry
// i starts at x[i] on the row's base line y, its title at x[i] + lead. Only
// the entries that fit are listed (on the screen the row ends at the last
// pixel column).
struct LegendLayout {
  int count;
  int16_t sets[5];
  double x[5];
  double y;
  double lead;
  double sx;  // half the symbol key's width and height
  double sy;
};
LegendLayout layout_legend(const Pen& pen, const ChartState& state, LegendKeys keys, int16_t kind,
                           const SeriesStyle* style = nullptr);

// What the points of a chart from the command line are, when they summarise
// its rows ("monthly means of 1,461 daily rows"): a line under the legend
// row, centred as it is. Nothing for an empty note.
constexpr int SUMMARY_NOTE_MAX = 60;
void draw_summary_note(Pen& pen, const ChartState& state, const std::string& note);

}  // namespace corvid
