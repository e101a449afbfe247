// The XY graph: every Numeric-Numeric set against two value axes.
#pragma once

#include "corvid/charts/chart_context.h"
#include "corvid/charts/chart_notice.h"

namespace corvid {

AfterDrawing draw_xy_graph(const ChartContext& chart);

}  // namespace corvid
