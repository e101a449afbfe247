// View: the chart on the graphics screen.
#pragma once

#include "corvid/charts/series_style.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/graphics_page.h"

namespace corvid {

// The pens the page can show in colours of their own, from pen 1.
constexpr int VIEW_PEN_COUNT = platform::GraphicsPage::PEN_COUNT - 1;

// How View tells the sets apart in a program started with pens: the style
// the command line's runs draw with, and, unless in one colour, the colour
// each pen is shown in.
struct ViewPens {
  SeriesStyle style;
  bool in_colour = false;
  platform::PageRgb colours[VIEW_PEN_COUNT];  // pen 1 first
};

// The chart on a cleared graphics page until a key, then the text screen
// again, cleared (the main loop redraws it).
void view_command(ChartState& state);
// The same with the sets told apart as pens says; the page's bits are those
// of the same chart drawn with the same style, only a pen each beside them.
void view_command_in_pens(ChartState& state, const ViewPens& pens);

}  // namespace corvid
