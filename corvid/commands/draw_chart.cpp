/*
 * Looks up the chart type by the code in the settings and runs its draw function on a context
 * built from the pen, the state and the sizes. Screen and paper share that path. They differ in
 * where the sizes come from and in who reads the key a notice waits for.
 */
#include "corvid/commands/draw_chart.h"

#include "corvid/charts/chart_types.h"
#include "corvid/shell/console.h"

namespace corvid {

AfterDrawing draw_current_chart(Pen& pen, ChartState& state, double x_length, double y_length,
                                double pie_diameter, const SeriesStyle* style, const FullSets* full,
                                const ReportAxes* report) {
  const ChartType* type = find_chart_type(state.settings.graph_type);
  // An unknown code counts as Done, so no caller waits for a key when nothing was drawn.
  if (!type) return AfterDrawing::Done;
  return type->draw(chart_context(pen, state, *type, x_length, y_length, pie_diameter, style, full, report));
}

void draw_chart(Pen& pen, ChartState& state, double x_length, double y_length, double pie_diameter) {
  if (draw_current_chart(pen, state, x_length, y_length, pie_diameter) == AfterDrawing::WaitForKey) read_key();
}

AfterDrawing draw_plot(PaperPen& pen, ChartState& state, const SeriesStyle* style, const FullSets* full,
                       const ReportAxes* report) {
  const ChartSettings& settings = state.settings;
  if (settings.symbol_set[0] != '\0') pen.plot_symbol_set(settings.symbol_set);
  // The frame and what follows it in pen 1 from the start, so that every
  // stroke of a file with pens has its pen named.
  if (style && style->pens) pen.select_pen(FRAME_PEN);
  // The X axis length serves as the pie diameter too, so a 6 inch X axis gives a 6 inch pie.
  return draw_current_chart(pen, state, settings.x_axis.length, settings.y_axis.length, settings.x_axis.length,
                            style, full, report);
}

}  // namespace corvid
