// The plot file a drawing writes, as readable text: its lines without CR LF,
// each ended by "\n". Built on the shared plot file capture, which also
// fails the test for any line that is not ended by CR LF.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "corvid/charts/category_chart.h"
#include "corvid/charts/chart_types.h"
#include "corvid/charts/pie_chart.h"
#include "corvid/charts/xy_graph.h"
#include "tests/support/plot_file_capture.h"

namespace corvid_test {

using Draw = std::function<void(corvid::PaperPen&)>;

inline std::vector<std::string> plot_lines(const Draw& draw) {
  return dos_lines(plot_to_file(draw));
}

inline std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline std::string plot_text_of(const Draw& draw) {
  return join_lines(plot_lines(draw));
}

// The entry points with their bounds, spacings and lengths spelled out, as
// the tests choose them apart from the settings; the state's type picks the
// row of a chart by category.
inline corvid::AfterDrawing draw_xy_graph(corvid::Pen& pen, corvid::ChartState& state, double x_lower, double x_upper, double x_spacing,
                                          double x_length, double y_lower, double y_upper, double y_spacing,
                                          double y_length) {
  return corvid::draw_xy_graph(corvid::ChartContext{pen,
                                                    state,
                                                    corvid::chart_types[corvid::GRAPH_XY],
                                                    {x_lower, x_upper, x_spacing, x_length},
                                                    {y_lower, y_upper, y_spacing, y_length},
                                                    0,
                                                    state.pie_last_angle});
}

inline corvid::AfterDrawing draw_category_chart(corvid::Pen& pen, corvid::ChartState& state, double x_length, double y_lower, double y_upper,
                                                double y_spacing, double y_length) {
  return corvid::draw_category_chart(corvid::ChartContext{pen,
                                                          state,
                                                          *corvid::find_chart_type(state.settings.graph_type),
                                                          {0, 0, 0, x_length},
                                                          {y_lower, y_upper, y_spacing, y_length},
                                                          0,
                                                          state.pie_last_angle});
}

inline corvid::AfterDrawing draw_pie_chart(corvid::Pen& pen, corvid::ChartState& state, double diameter) {
  return corvid::draw_pie_chart(corvid::ChartContext{
      pen, state, corvid::chart_types[corvid::GRAPH_PIE], {0, 0, 0, 0}, {0, 0, 0, 0}, diameter, state.pie_last_angle});
}

}  // namespace corvid_test
