/*
 * Compares a page colour with the palette entries by squared RGB distance and turns the winner's
 * index into SGR text. foreground_sgr picks the palette from the terminal's colour count; both
 * searches run in index order and replace the best only on a strictly smaller distance, so a tie
 * keeps the lower index.
 */
#include "platform/page/terminal_colour.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

// xterm's basic colours as it paints them unless told otherwise.
constexpr std::array<PageRgb, 16> BASIC = {{
    {0x00, 0x00, 0x00}, {0xCD, 0x00, 0x00}, {0x00, 0xCD, 0x00}, {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE}, {0xCD, 0x00, 0xCD}, {0x00, 0xCD, 0xCD}, {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};
// The six levels of each channel of the 256-colour cube.
constexpr std::array<int, 6> CUBE = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

int distance(PageRgb a, int r, int g, int b) {
  const int dr = a.r - r, dg = a.g - g, db = a.b - b;
  return dr * dr + dg * dg + db * db;
}

int nearest_of_256(PageRgb c) {
  int best = -1, best_distance = 0;
  // Skipping black leaves pure black with grey 232 (8, 8, 8), at distance 192.
  auto consider = [&](int index, int r, int g, int b) {
    if (r == 0 && g == 0 && b == 0) return;
    const int d = distance(c, r, g, b);
    if (best < 0 || d < best_distance) best = index, best_distance = d;
  };
  // Index 16 + 36r + 6g + b: i = 180 splits into levels 5, 0, 0, which is entry 196, full red.
  for (int i = 0; i < 216; ++i) consider(16 + i, CUBE[size_t(i / 36)], CUBE[size_t(i / 6 % 6)], CUBE[size_t(i % 6)]);
  for (int i = 0; i < 24; ++i) consider(232 + i, 8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
  return best;
}

// Starts at 1 to pass over black; count 8 keeps the bright half out.
int nearest_of_basic(PageRgb c, int count) {
  int best = 1, best_distance = -1;
  for (int i = 1; i < count; ++i) {
    const int d = distance(c, BASIC[size_t(i)].r, BASIC[size_t(i)].g, BASIC[size_t(i)].b);
    if (best_distance < 0 || d < best_distance) best = i, best_distance = d;
  }
  return best;
}

}  // namespace

std::string foreground_sgr(PageRgb colour, int colours) {
  if (colours >= 256) return "38;5;" + std::to_string(nearest_of_256(colour));
  if (colours < 8) return "";
  const int i = nearest_of_basic(colour, colours >= 16 ? 16 : 8);
  // Bright colours restart at 90: i = 9 gives "91".
  return (i < 8 ? "3" : "9") + std::to_string(i % 8);
}

}  // namespace platform
