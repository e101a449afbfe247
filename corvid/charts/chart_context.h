// What a chart is drawn with: the pen of the device, the state it shows, its
// row of the chart table and the sizes the caller chose, with the axes'
// bounds and spacings as the settings hold them.
#pragma once

#include "corvid/charts/report_axes.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"
#include "corvid/state/point_span.h"

namespace corvid {

struct ChartType;
struct SeriesStyle;

// Bounds and spacing as stored, Automatic markers included; the length in
// inches is the caller's (the screen's or the settings').
struct AxisRequest {
  double lower;
  double upper;
  double spacing;
  double length;
};

struct ChartContext {
  Pen& pen;
  const ChartState& state;
  const ChartType& type;
  AxisRequest x;
  AxisRequest y;
  double pie_diameter;
  // The one thing a drawing leaves behind for the next: the state's
  // pie_last_angle.
  double& pie_last_angle;
  // How the sets are told apart, when the command line asks; null draws as
  // the interactive program always did.
  const SeriesStyle* style = nullptr;
  // Every point of the sets a CSV file gave the command line; null for the
  // interactive program, whose sets are all in the state.
  const FullSets* full = nullptr;
  // How the command line lays out a CSV file's chart for a report; null
  // for the axes as the screens draw them.
  const ReportAxes* report = nullptr;
};

// The state's bounds and spacings with the caller's lengths.
ChartContext chart_context(Pen& pen, ChartState& state, const ChartType& type, double x_length, double y_length,
                           double pie_diameter, const SeriesStyle* style = nullptr,
                           const FullSets* full = nullptr, const ReportAxes* report = nullptr);

}  // namespace corvid
