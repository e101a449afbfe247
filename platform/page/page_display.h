// The graphics page in a real terminal, for the terminal host: kitty
// graphics, sixel, or Unicode braille with the chart's texts laid over it.
#pragma once

#include "platform/page/graphics_caps.h"
#include "platform/terminal/graphics_display.h"

namespace platform {

class PageDisplay : public GraphicsDisplay {
 public:
  void probe(int in_fd, int out_fd) override;
  void present(const GraphicsPage& page, int rows, int cols) override;
  void clear() override;

 private:
  GraphicsCaps caps_;
  bool showing_ = false;
  int cursor_before_ = -1;  // curses' cursor visibility before the picture
};

}  // namespace platform
