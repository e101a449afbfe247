/*
 * Turns the sets into a grid of categories by sets in one pass, finding each label by linear
 * search and storing pointers into the sets.
 */
#include "corvid/charts/category_table.h"

#include <cstring>

namespace corvid {

bool takes_part_in_categories(const DataSet& set) {
  return set.kind == KIND_TEXT_NUMERIC && set.count >= 1;
}

namespace {

int find_category(const CategoryTable& table, const char* label) {
  for (int c = 0; c < table.category_count; ++c)
    if (std::strcmp(table.category_labels[c], label) == 0) return c;
  return -1;
}

}  // namespace

void build_category_table(const DataSet (&sets)[DATA_SET_COUNT], CategoryTable* table) {
  table->category_count = 0;
  for (auto& row : table->cells)
    for (auto& cell : row) cell = nullptr;

  for (int k = 0; k < DATA_SET_COUNT; ++k) {
    const DataSet& set = sets[k];
    if (!takes_part_in_categories(set)) continue;
    for (int i = 0; i < points_held(set); ++i) {
      const DataPoint& point = set.points[i];
      int c = find_category(*table, point.label);
      if (c < 0) {
        // Only this point is dropped; later ones whose label already has a category still fill
        // their cells.
        if (table->category_count >= MAX_CATEGORIES) continue;
        c = table->category_count++;
        table->category_labels[c] = point.label;
      }
      // Set A with x, y and set B with y, z give three categories, and B's cell under x stays
      // null.
      table->cells[c][k] = &point.y;
    }
  }
}

}  // namespace corvid
