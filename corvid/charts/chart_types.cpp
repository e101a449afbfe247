#include "corvid/charts/chart_types.h"

#include "corvid/charts/category_chart.h"
#include "corvid/charts/category_table.h"
#include "corvid/charts/pie_chart.h"
#include "corvid/charts/xy_graph.h"

namespace corvid {

// The help texts are the program's own, the stacked bar's unclosed
// parenthesis with them.
constexpr ChartType chart_types[GRAPH_TYPE_COUNT] = {
    {GRAPH_XY, "XY Graph", "Create an XY graph (requires Numeric X values and Numeric Y values)", "xy",
     KIND_NUMERIC_NUMERIC, false, MAX_POINTS, LegendKeys::Symbols, false, nullptr, false, draw_xy_graph},
    {GRAPH_BAR, "Bar chart", "Create a Bar chart (requires Text X values and Numeric Y values)", "bar",
     KIND_TEXT_NUMERIC, true, MAX_CATEGORIES, LegendKeys::Boxes, false, draw_bars, false, draw_category_chart},
    {GRAPH_STACKED_BAR, "Stacked Bar chart",
     "Create a Stacked Bar chart (requires Text X values and Numeric Y values", "stacked", KIND_TEXT_NUMERIC,
     true, MAX_CATEGORIES, LegendKeys::Boxes, false, draw_stacked_bars, true, draw_category_chart},
    {GRAPH_LINE, "Line Graph", "Create a Line Graph (requires Text X values and Numeric Y values)", "line",
     KIND_TEXT_NUMERIC, true, MAX_CATEGORIES, LegendKeys::Symbols, false, draw_category_lines, false,
     draw_category_chart},
    {GRAPH_PIE, "Pie chart", "Create a Pie chart (requires Text X values and Numeric Y values)", "pie",
     KIND_TEXT_NUMERIC, false, MAX_POINTS, LegendKeys::None, true, nullptr, false, draw_pie_chart},
};

namespace {

constexpr bool same_text(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

constexpr bool every_row_complete() {
  for (int16_t i = 0; i < GRAPH_TYPE_COUNT; ++i) {
    const ChartType& t = chart_types[i];
    // A row left out shifts the codes; a text left out is no constant.
    if (t.code != i || !t.label[0] || !t.help[0] || !t.cli_name[0]) return false;
    if (t.kind != KIND_TEXT_NUMERIC && t.kind != KIND_NUMERIC_NUMERIC) return false;
    if (t.point_limit < 1 || t.point_limit > MAX_POINTS) return false;
    // A chart by category draws the categories of Text-Numeric sets, at
    // most as many as the table of categories holds. (That it has marks to
    // draw in them, and every row a draw function, the chart table's test
    // checks: a sanitizing build takes no function's address as a constant.)
    if (t.by_category && (t.kind != KIND_TEXT_NUMERIC || t.point_limit > MAX_CATEGORIES)) return false;
    if (t.stacks && !t.by_category) return false;
    if (t.slice_labels && t.by_category) return false;
    for (int16_t j = 0; j < i; ++j)
      if (same_text(t.cli_name, chart_types[j].cli_name)) return false;
  }
  return true;
}
static_assert(every_row_complete(), "one complete row a GraphType code, in code order, each --type name once");

constexpr bool every_kind_has_a_chart() {
  bool text = false, numeric = false;
  for (const ChartType& t : chart_types) {
    text = text || t.kind == KIND_TEXT_NUMERIC;
    numeric = numeric || t.kind == KIND_NUMERIC_NUMERIC;
  }
  return text && numeric;
}
static_assert(every_kind_has_a_chart(), "a CSV file of either kind needs a chart of its own");

}  // namespace

const ChartType* find_chart_type(int16_t code) {
  if (code < 0 || code >= GRAPH_TYPE_COUNT) return nullptr;
  return &chart_types[code];
}

const ChartType& default_chart_type(int16_t kind) {
  for (const ChartType& t : chart_types)
    if (t.kind == kind) return t;
  return chart_types[0];
}

}  // namespace corvid
