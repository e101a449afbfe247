// Showing the graphics page in a real terminal: kitty graphics, sixel, or
// Unicode braille with the chart's texts laid over it as real characters.
#pragma once

#include "platform/graphics_page.h"

namespace platform {

struct GraphicsCaps {
  enum Kind { Braille, Sixel, Kitty } kind = Braille;
  int cell_width = 0;   // pixels of one cell, 0 when the terminal did not say
  int cell_height = 0;
  int max_width = 0;    // sixel: the most graphics pixels, 0 when unknown
  int max_height = 0;
  int out_fd = 1;       // where the page is written: the terminal asked
};

// Asks the terminal what it can show. Called once, before curses takes the
// terminal, so that the replies are not read as keys.
GraphicsCaps detect_graphics_caps(int in_fd, int out_fd);

// Paints the page over the terminal of rows x cols cells, inside curses.
// The caller waits for the key and then repaints the text screen.
void present_graphics_page(const GraphicsCaps& caps, const GraphicsPage& page, int rows, int cols);

// Removes what present_graphics_page left that a text repaint does not
// cover (a kitty image).
void clear_graphics_page(const GraphicsCaps& caps);

}  // namespace platform
