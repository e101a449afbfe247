// The chart types, one row a GraphType code: what the type menu offers,
// what the main screen shows, what the command line names, what data the
// chart takes and how it draws it. Everything that asks which types there
// are, or what a type does, asks this table.
#pragma once
#include <cstdint>

#include "corvid/charts/chart_context.h"
#include "corvid/charts/chart_notice.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

struct CategoryPlot;

// The keys of the legend row under a chart.
enum class LegendKeys { None, Symbols, Boxes };

struct ChartType {
  int16_t code;          // its GraphType, also its row
  const char* label;     // the type menu's item (its first letter picks it) and the main screen's text
  const char* help;      // the type menu's help line
  const char* cli_name;  // corvid --type NAME
  int16_t kind;          // the sets it draws: KIND_TEXT_NUMERIC or KIND_NUMERIC_NUMERIC
  bool by_category;      // on an X axis of the sets' distinct labels
  int point_limit;       // the points of a set it can show
  LegendKeys legend;
  bool slice_labels;     // its points' labels stand around a circle, as a pie's
  // A chart by category: what it draws inside the frame of its axes, and
  // whether its automatic upper bound has to reach each category's sum.
  void (*marks)(Pen& pen, const CategoryPlot& plot);
  bool stacks;
  AfterDrawing (*draw)(const ChartContext& chart);
};

extern const ChartType chart_types[GRAPH_TYPE_COUNT];

// The row of a code, or null for a code that names no type (a state set by
// other means): such a chart draws nothing and shows no label.
const ChartType* find_chart_type(int16_t code);

// The chart a CSV file's data gets when the command line names none: the
// first row of that kind.
const ChartType& default_chart_type(int16_t kind);

}  // namespace corvid
