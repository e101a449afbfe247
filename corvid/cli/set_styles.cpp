/*
 * Turns the command line's pens, monochrome and pattern options into drawing styles. run_style and
 * view_pens both start from series_style, where an empty result means that no style was asked.
 */
#include "corvid/cli/set_styles.h"

#include "corvid/charts/chart_types.h"

namespace corvid {

std::optional<SeriesStyle> series_style(const CommandLine& command) {
  SeriesStyle style;
  style.pens = command.pens;
  style.default_patterns = command.pens || command.monochrome;
  bool given = false;
  for (int k = 0; k < DATA_SET_COUNT; ++k)
    if (command.chart.patterns[k]) {
      style.pattern_given[k] = true;
      style.patterns[k] = *command.chart.patterns[k];
      given = true;
    }
  // One given pattern is enough for a style, even without pens or default patterns.
  if (!command.pens && !command.monochrome && !given) return std::nullopt;
  return style;
}

std::optional<SeriesStyle> run_style(const CommandLine& command, const ChartState& state, bool from_csv) {
  std::optional<SeriesStyle> style = series_style(command);
  // An asked style wins; the fallback below serves CSV data only.
  if (style || !from_csv) return style;
  const ChartType* type = find_chart_type(state.settings.graph_type);
  // An unknown chart type, or one whose legend has no symbols, gets no fallback.
  if (!type || type->legend != LegendKeys::Symbols) return style;
  for (const DataSet& set : state.data_sets)
    if (set.count > 0 && set.representation == REP_LINES) {
      style.emplace();
      style->default_patterns = true;
      return style;
    }
  return style;
}

std::optional<ViewPens> view_pens(const CommandLine& command) {
  const std::optional<SeriesStyle> style = series_style(command);
  if (!style) return std::nullopt;
  ViewPens view;
  view.style = *style;
  // With both options given, monochrome wins over pens.
  view.in_colour = style->pens && !command.monochrome;
  for (int pen = 1; pen <= VIEW_PEN_COUNT; ++pen) {
    const penplot::Rgb c = command.pen_colours.of(pen);
    // Pens count from 1, the array from 0.
    view.colours[pen - 1] = c == penplot::Rgb{} ? platform::GraphicsPage::PAGE_WHITE : platform::PageRgb{c.r, c.g, c.b};
  }
  return view;
}

}  // namespace corvid
