// What the chart of the state will show, found by drawing it once before
// anything is written: a notice in place of the chart (no data for its
// type), and labels that would print over each other.
#pragma once
#include <string>

#include "corvid/charts/report_axes.h"
#include "corvid/state/chart_state.h"
#include "corvid/state/point_span.h"

namespace corvid {

struct ChartCheck {
  std::string notice;  // the notice's text, or "" when the chart is drawn
  bool crowded = false;  // category or pie labels overprint
};

ChartCheck check_chart(ChartState& state, const FullSets* full = nullptr, const ReportAxes* report = nullptr);

}  // namespace corvid
