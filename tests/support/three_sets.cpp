/*
 * Fills the first three data sets of the caller's chart state with fixed titles and points; fields
 * not assigned here keep their values.
 */
#include "tests/support/three_sets.h"

namespace corvid_test {

void fill_three_xy_sets(corvid::ChartState& state) {
  const char* const titles[] = {"North", "South", "East"};
  const double ys[3][4] = {{2, 3, 5, 4}, {6, 5, 4, 7}, {4, 4.5, 2, 3}};
  for (int k = 0; k < 3; ++k) {
    corvid::DataSet& set = state.data_sets[k];
    set.kind = corvid::KIND_NUMERIC_NUMERIC;
    set.representation = corvid::REP_LINES;
    set.count = 4;
    set.has_legend = true;
    corvid::copy_text(set.legend_title, sizeof set.legend_title, titles[k]);
    for (int i = 0; i < 4; ++i) {
      // x is 1 to 4 in each set: South's third point is (3, 4).
      set.points[i].x = i + 1;
      set.points[i].y = ys[k][i];
    }
  }
  state.settings.graph_type = corvid::GRAPH_XY;
}

}  // namespace corvid_test
