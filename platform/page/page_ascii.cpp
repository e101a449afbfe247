#include "platform/page/page_ascii.h"

namespace platform {

namespace {

constexpr char32_t BRAILLE_FIRST = 0x2800;
constexpr char32_t BRAILLE_LAST = 0x28FF;

// The braille dot bits of each of the four dot rows, left and right.
constexpr unsigned LEFT_DOTS[4] = {0x01, 0x02, 0x04, 0x40};
constexpr unsigned RIGHT_DOTS[4] = {0x08, 0x10, 0x20, 0x80};

}  // namespace

char ascii_of_cell(char32_t cell) {
  if (cell < BRAILLE_FIRST || cell > BRAILLE_LAST) return cell < 128 ? static_cast<char>(cell) : '?';
  unsigned dots = static_cast<unsigned>(cell - BRAILLE_FIRST);
  if (dots == 0) return ' ';
  // The rows each column has dots in, from the top, as bits.
  unsigned left = 0, right = 0;
  int count = 0;
  for (int r = 0; r < 4; ++r) {
    if (dots & LEFT_DOTS[r]) left |= 1u << r, ++count;
    if (dots & RIGHT_DOTS[r]) right |= 1u << r, ++count;
  }
  unsigned rows = left | right;
  if ((rows & (rows - 1)) == 0) {  // one row of dots
    if (rows == 1) return '\'';
    return rows == 8 ? '_' : '-';
  }
  if (left == 0 || right == 0) return '|';
  // Every dot of one column above every dot of the other: a slope.
  auto highest = [](unsigned bits) { return __builtin_ctz(bits); };
  auto lowest = [](unsigned bits) { return 31 - __builtin_clz(bits); };
  if (lowest(left) < highest(right)) return '\\';
  if (lowest(right) < highest(left)) return '/';
  return count > 5 ? '#' : '+';
}

std::string ascii_row(const BrailleGrid& grid, int row) {
  std::string out;
  out.reserve(static_cast<size_t>(grid.cols));
  for (int c = 0; c < grid.cols; ++c) out += ascii_of_cell(grid.at(c, row));
  return out;
}

}  // namespace platform
