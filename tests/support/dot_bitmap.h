// A page of printer dots as the tests read it back from a printer's stream:
// rows from the top of the page, columns from the left edge, one bool a dot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace corvid_test {

class DotBitmap {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && y < height_ && static_cast<size_t>(x) < rows_[y].size() && rows_[y][x] != 0;
  }
  // Sets a dot, growing the page to hold it.
  void set(int x, int y);
  long count() const;
  // The rows as text, '#' a dot and '.' none, for a failing case's message.
  std::string text() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::vector<uint8_t>> rows_;  // each as long as its last dot
};

}  // namespace corvid_test
