#include "corvid/charts/column_reduction.h"

#include <cmath>
#include <utility>

namespace corvid {

void ColumnReduction::add(double x, double y) {
  long long column = static_cast<long long>(std::floor(x * ppi_));
  if (open_ && column == column_) {
    ++count_;
    if (y < low_.y) low_ = {x, y}, low_at_ = count_;
    if (y > high_.y) high_ = {x, y}, high_at_ = count_;
    last_ = {x, y};
    return;
  }
  flush();
  open_ = true;
  column_ = column;
  first_ = low_ = high_ = last_ = {x, y};
  count_ = low_at_ = high_at_ = 0;
}

void ColumnReduction::gap() {
  flush();
  open_ = false;
  kept_.push_back({std::nan(""), std::nan("")});
}

void ColumnReduction::flush() {
  if (!open_) return;
  kept_.push_back(first_);
  if (count_ == 0) return;
  // The extremes in the order they came, each once, and not again where
  // they are the run's first or last point.
  const PagePoint* middle[2] = {&low_, &high_};
  size_t at[2] = {low_at_, high_at_};
  if (at[0] > at[1]) std::swap(middle[0], middle[1]), std::swap(at[0], at[1]);
  for (int i = 0; i < 2; ++i) {
    if (at[i] == 0 || at[i] == count_ || (i == 1 && at[1] == at[0])) continue;
    kept_.push_back(*middle[i]);
  }
  kept_.push_back(last_);
}

const std::vector<PagePoint>& ColumnReduction::finish() {
  flush();
  open_ = false;
  return kept_;
}

bool PixelsTaken::take(double x, double y) {
  long long column = static_cast<long long>(std::floor(x * ppi_));
  long long row = static_cast<long long>(std::floor(y * ppi_));
  // A page is far less than a million pixels a side.
  return taken_.insert(column * 1000003LL + row).second;
}

}  // namespace corvid
