#include "corvid/charts/chart_types.h"

#include "corvid/charts/category_chart.h"
#include "corvid/charts/pie_chart.h"
#include "corvid/charts/xy_graph.h"

namespace corvid {

// The help texts are the program's own, the stacked bar's unclosed
// parenthesis with them.
constexpr ChartType chart_types[GRAPH_TYPE_COUNT] = {
    {GRAPH_XY, "XY Graph", "Create an XY graph (requires Numeric X values and Numeric Y values)", "xy",
     draw_xy_graph},
    {GRAPH_BAR, "Bar chart", "Create a Bar chart (requires Text X values and Numeric Y values)", "bar",
     draw_category_chart},
    {GRAPH_STACKED_BAR, "Stacked Bar chart",
     "Create a Stacked Bar chart (requires Text X values and Numeric Y values", "stacked", draw_category_chart},
    {GRAPH_LINE, "Line Graph", "Create a Line Graph (requires Text X values and Numeric Y values)", "line",
     draw_category_chart},
    {GRAPH_PIE, "Pie chart", "Create a Pie chart (requires Text X values and Numeric Y values)", "pie",
     draw_pie_chart},
};

namespace {

constexpr bool every_row_complete() {
  for (int16_t i = 0; i < GRAPH_TYPE_COUNT; ++i) {
    const ChartType& t = chart_types[i];
    // A row left out shifts the codes; a text left out is no constant.
    if (t.code != i || !t.label[0] || !t.help[0] || !t.cli_name[0]) return false;
  }
  return true;
}
static_assert(every_row_complete(), "one complete row a GraphType code, in code order");

}  // namespace

const ChartType* find_chart_type(int16_t code) {
  if (code < 0 || code >= GRAPH_TYPE_COUNT) return nullptr;
  return &chart_types[code];
}

}  // namespace corvid
