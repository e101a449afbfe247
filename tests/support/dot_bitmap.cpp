/*
 * Grows a page of dots on demand: set(5, 2) on an empty page gives height 3, width 6 and two empty
 * rows above.
 */
#include "tests/support/dot_bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace corvid_test {

void DotBitmap::set(int x, int y) {
  if (x < 0 || y < 0) throw std::out_of_range("a dot left of or above the page");
  if (y >= height_) {
    height_ = y + 1;
    rows_.resize(height_);
  }
  // Taken only after rows_ has grown, since resizing can move the rows.
  std::vector<uint8_t>& row = rows_[y];
  if (static_cast<size_t>(x) >= row.size()) row.resize(x + 1, 0);
  row[x] = 1;
  width_ = std::max(width_, x + 1);
}

long DotBitmap::count() const {
  long n = 0;
  for (const auto& row : rows_) n += std::count(row.begin(), row.end(), 1);
  return n;
}

std::string DotBitmap::text() const {
  std::string out;
  for (int y = 0; y < height_; y++) {
    // at() gives false past a short row's end, padding lines to equal width.
    for (int x = 0; x < width_; x++) out += at(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

}  // namespace corvid_test
