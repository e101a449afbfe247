// A grey PNG of penplot's read back as ink, and two such pictures held
// against each other: what ink of one has none of the other's near it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace corvid_test {

struct InkPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> px;  // 0 black .. 255 paper, row by row from the top left
  // Half a pixel inked.
  bool ink(int x, int y) const { return in(x, y) && px[static_cast<size_t>(y) * width + x] < 128; }
  // A quarter: enough for a line to pass by, as a pen finer than a pixel on
  // a pixel's edge leaves two pale ones.
  bool touched(int x, int y) const { return in(x, y) && px[static_cast<size_t>(y) * width + x] < 192; }
  bool in(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Throws std::runtime_error when the file does not read as a PNG.
InkPicture read_ink_picture(const std::string& path);

struct InkMismatch {
  long inked = 0;      // pixels of the first picture inked
  long lonely = 0;     // of them, those with no touched pixel of the second within the reach
  int x = -1, y = -1;  // the first lonely one
};

// Pixels compared where they stand, the pictures of one size; reach in pixels.
InkMismatch ink_without_ink_near(const InkPicture& a, const InkPicture& b, int reach);

}  // namespace corvid_test
