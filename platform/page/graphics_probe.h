// Asking the terminal which graphics it shows and how big its cells are.
// The questions go out before the text screen starts, each batch closed by
// a Device Attributes request that every terminal answers, so the answers
// are read here and never reach the program as keys.
#pragma once
#include <string_view>

#include "platform/page/graphics_caps.h"

namespace platform {

// What the terminal said, gathered from its replies.
struct TerminalReplies {
  int device_attributes = 0;  // Primary Device Attributes replies seen
  bool sixel = false;         // a DA reply listed 4
  bool kitty_ok = false;      // the kitty graphics query was answered OK
  int cell_width = 0;         // CSI 16 t: one cell in pixels
  int cell_height = 0;
  int text_width = 0;         // CSI 14 t: the text area in pixels
  int text_height = 0;
  int graphics_status = -1;   // XTSMGRAPHICS: status 0 and the most pixels
  int graphics_width = 0;
  int graphics_height = 0;
};

// The replies in bytes; a sequence cut off at the end is not counted.
TerminalReplies parse_terminal_replies(std::string_view bytes);

// The terminal's size as the tty reports it (TIOCGWINSZ).
struct WindowSize {
  int rows = 0;
  int cols = 0;
  int x_pixels = 0;
  int y_pixels = 0;
};

// The choice from the replies: kitty graphics if it answered OK, else sixel,
// else braille. Cell sizes from CSI 16 t, else the text area or the tty's
// pixel size divided by the cells (rounded down: some terminals count a
// border); without a cell size pixels cannot be fitted and braille is used.
// Sixel graphics are held to the size the terminal gave, or to 1000 x 1000.
GraphicsCaps choose_graphics_caps(const TerminalReplies& replies, const WindowSize& window);

// The whole exchange on in_fd / out_fd. Without a terminal on both, or inside
// tmux (set in_tmux from TMUX: it throws image data away and answers
// queries itself), braille, and nothing is sent. Each batch waits at most
// timeout_ms for its closing reply.
GraphicsCaps probe_graphics_caps(int in_fd, int out_fd, bool in_tmux, int timeout_ms);

}  // namespace platform
