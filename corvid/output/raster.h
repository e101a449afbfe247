// The screen back end: the 640 x 200 two-colour graphics page, its current
// point, lines between pixels and the 8 x 8 ROM font.
#pragma once
#include <cstdint>

#include "platform/graphics_page.h"

namespace corvid {

constexpr int16_t VIDEO_TEXT = 3;
constexpr int16_t VIDEO_GRAPHICS = 6;

enum class TextOrientation { Horizontal, Vertical };

// The page the screen back end draws into.
platform::GraphicsPage& raster_page();

// Graphics: a blank page is shown; text: the text screen is shown, cleared.
void set_video_mode(int16_t mode);
void raster_pen(int16_t column, int16_t row, int16_t pen);
void raster_char(int16_t column, int16_t row, uint8_t ch);
void raster_text(double column, double row, TextOrientation orientation, double advance,
                 const char* text);

}  // namespace corvid
