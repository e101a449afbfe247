// What the terminal host needs of a program's graphics display. A program
// that shows no graphics page gives none, and the terminal is asked nothing.
#pragma once

#include "platform/pc/graphics_page.h"

namespace platform {

class GraphicsDisplay {
 public:
  virtual ~GraphicsDisplay() = default;

  // Before curses reads the terminal, so that its answers are not keys.
  virtual void probe(int in_fd, int out_fd) = 0;

  // Paints the page over the terminal of rows x cols cells, inside curses.
  // The host waits for the key and then repaints the text screen.
  virtual void present(const GraphicsPage& page, int rows, int cols) = 0;

  // Removes what present left that a text repaint does not cover, and tells
  // curses that the whole screen must be drawn again.
  virtual void clear() = 0;
};

}  // namespace platform
