// The chart types, one row a GraphType code: what the type menu offers,
// what the main screen shows, what the command line names, and what draws
// it. Everything that asks which types there are asks this table.
#pragma once
#include <cstdint>

#include "corvid/charts/chart_context.h"
#include "corvid/charts/chart_notice.h"
#include "corvid/state/chart_state.h"

namespace corvid {

struct ChartType {
  int16_t code;          // its GraphType, also its row
  const char* label;     // the type menu's item and the main screen's text
  const char* help;      // the type menu's help line
  const char* cli_name;  // corvid --type NAME
  AfterDrawing (*draw)(const ChartContext& chart);
};

extern const ChartType chart_types[GRAPH_TYPE_COUNT];

// The row of a code, or null for a code that names no type (a state set by
// other means): such a chart draws nothing and shows no label.
const ChartType* find_chart_type(int16_t code);

}  // namespace corvid
