// A set of more points than its picture has pixel columns, cut down to the
// points that draw the same pixels: of each run of consecutive points in
// one column its first, lowest, highest and last, in the order they came,
// so that the line enters and leaves the column where it did and covers
// the same rows within it; and one symbol a pixel.
#pragma once
#include <unordered_set>
#include <vector>

#include "corvid/state/point_span.h"

namespace corvid {

// A point's place on the page in inches, and the pixel it falls in.
struct PagePoint {
  double x;
  double y;
};

class ColumnReduction {
 public:
  explicit ColumnReduction(double pixels_per_inch) : ppi_(pixels_per_inch) {}

  // The next point of the line, in the set's order.
  void add(double x, double y);
  // A missing value: the line breaks here, and a point of no numbers
  // stands in the kept points for the break.
  void gap();
  // The points kept, once every point is added.
  const std::vector<PagePoint>& finish();

 private:
  void flush();

  double ppi_;
  bool open_ = false;
  long long column_ = 0;
  PagePoint first_{}, low_{}, high_{}, last_{};
  size_t low_at_ = 0, high_at_ = 0, count_ = 0;
  std::vector<PagePoint> kept_;
};

// One symbol a pixel: a symbol drawn where one was drawn already adds no
// ink.
class PixelsTaken {
 public:
  explicit PixelsTaken(double pixels_per_inch) : ppi_(pixels_per_inch) {}
  // Whether (x, y) falls in a pixel no point took before it.
  bool take(double x, double y);

 private:
  double ppi_;
  std::unordered_set<long long> taken_;
};

}  // namespace corvid
