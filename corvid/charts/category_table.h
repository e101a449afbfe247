// The categories of the bar, stacked bar and line graphs: the distinct point
// labels of the Text-Numeric sets, and which value each set has in each.
#pragma once
#include <cstdint>

#include "corvid/state/chart_state.h"

namespace corvid {

constexpr int MAX_CATEGORIES = 50;

// Built anew for every drawing; it refers into the sets and owns nothing.
struct CategoryTable {
  int16_t category_count;
  const char* category_labels[MAX_CATEGORIES];
  // The y of the point that fills a cell, or null for an empty cell.
  const double* cells[MAX_CATEGORIES][DATA_SET_COUNT];
};

// A set these charts draw: Text-Numeric with at least one point.
bool takes_part_in_categories(const DataSet& set);

// Sets A to E in turn, points in stored order: a label opens a category on
// its first appearance (exact, case-sensitive match); a repeated label in a
// set overwrites that set's cell. Labels beyond the fiftieth category are
// left out.
void build_category_table(const DataSet (&sets)[DATA_SET_COUNT], CategoryTable* table);

}  // namespace corvid
