// Placeholder until the graphics presenter lands: nothing is shown.
#include "platform/terminal_graphics.h"

namespace platform {

GraphicsCaps detect_graphics_caps(int, int) { return GraphicsCaps{}; }
void present_graphics_page(const GraphicsCaps&, const GraphicsPage&, int, int) {}
void clear_graphics_page(const GraphicsCaps&) {}

}  // namespace platform
