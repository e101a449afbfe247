// What a terminal can show of the graphics page, as its replies told.
#pragma once

namespace platform {

struct GraphicsCaps {
  enum Kind { Braille, Sixel, Kitty } kind = Braille;
  int cell_width = 0;   // pixels of one cell, 0 when the terminal did not say
  int cell_height = 0;
  int max_width = 0;    // sixel: the most graphics pixels, 0 when unknown
  int max_height = 0;
  int out_fd = 1;       // where the page is written: the terminal asked
  bool braille = true;  // the locale's character set has it (UTF-8)
  int colours = 16;     // the terminal's colours, for braille on a page with colours
};

}  // namespace platform
