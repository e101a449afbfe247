// What a terminal makes of the page's graphics, read back for the tests:
// kitty's commands and the RGB pixels they carry, and the pixels a sixel
// terminal paints. Each checks the stream as the terminal reads it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace corvid_test {

struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::string payload;
};

// The graphics commands (ESC _ G keys ; payload ESC \) of a byte stream;
// anything between them is a test failure.
std::vector<KittyCommand> kitty_commands(const std::string& s);

// Checks the stream as a kitty terminal reads it and returns the pixels,
// three bytes each, row by row.
std::vector<uint8_t> decode_kitty(const std::string& s, int& width, int& height);

// What a sixel terminal would paint: the colour of every pixel (as its RGB
// percentages), or -1 where nothing was painted.
struct Painted {
  int width = 0, height = 0;  // from the raster attributes
  int extent_x = 0, extent_y = 0;  // how far painting reached
  int stride = 0;
  std::vector<int> pixels;  // r*1000000 + g*1000 + b, row by row, with room past the edges
  int at(int x, int y) const { return pixels[size_t(y) * stride + x]; }
  bool background_kept = false;  // P2 = 1
  int registers = 0;             // colours defined
};

Painted decode_sixel(const std::string& s);

}  // namespace corvid_test
