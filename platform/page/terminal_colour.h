// A colour of the page as the nearest foreground colour a terminal has, for
// braille: of the 256 of xterm's palette (its 6 x 6 x 6 cube and its greys,
// whose colours every such terminal shares), else of the 16 or 8 basic ones
// as xterm paints them by default. Black is never chosen: the page is black.
#pragma once
#include <string>

#include "platform/pc/graphics_page.h"

namespace platform {

// The SGR parameters that set the foreground: "38;5;N" among 256 colours,
// "3N" or "9N" among 16, "3N" among 8. A terminal of fewer than 8 colours
// (colours) gets "" and shows the page in its one colour.
std::string foreground_sgr(PageRgb colour, int colours);

}  // namespace platform
