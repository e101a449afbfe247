// Placeholder: the line walk and the font arrive with the screen back end.
#include "corvid/output/raster.h"

namespace corvid {

namespace {
platform::GraphicsPage page;
}

platform::GraphicsPage& raster_page() { return page; }
void set_video_mode(int16_t) { page.clear(); }
void raster_pen(int16_t, int16_t, int16_t) {}
void raster_char(int16_t, int16_t, uint8_t) {}
void raster_text(double, double, TextOrientation, double, const char*) {}

}  // namespace corvid
