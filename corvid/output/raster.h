// The screen back end: the 640 x 200 two-colour graphics page, its current
// point, lines between pixels and the 8 x 8 ROM font. It knows pixels only;
// the plot device turns inches into them.
#pragma once
#include <cstdint>

#include "platform/pc/graphics_page.h"

namespace corvid {

enum class TextOrientation { Horizontal, Vertical };

// The page the screen back end draws into.
platform::GraphicsPage& raster_page();

// PEN_DRAW: the line from the current point to (column, row), both ends
// included; PEN_MOVE: only the new current point; other codes: nothing.
// Pixels off the page are dropped one by one, so the pixels that are on the
// page are the same as if the page were unbounded.
void raster_pen(int16_t column, int16_t row, int16_t pen);
// The pen what follows is drawn in, kept in the page's plane beside the
// bits (0, the start: the page's one colour). Pens past 15 go round from 2.
void raster_select_pen(int pen);
int raster_current_pen();
// The current point, kept between drawings (it starts at (0, 0)).
int16_t raster_current_column();
int16_t raster_current_row();

// The glyph of ch with its top-left pixel at (column, row - 6): row is the
// font's baseline. Set bits are ORed in; code 0 draws nothing. Every other
// character on the page is also marked there, blanks included, for presenters
// that lay the texts over a coarse picture.
void raster_char(int16_t column, int16_t row, uint8_t ch);
// A string from an unrounded anchor, each character advance pixels after the
// one before. Vertical text stands upright left of the anchor column, its last
// character on the anchor row and the first at the top.
void raster_text(double column, double row, TextOrientation orientation, double advance,
                 const char* text);

// trunc(v) as a 16-bit pixel coordinate; values beyond the range (and NaN)
// are pinned to its ends, so far-off points stay far off and defined.
int16_t pixel_coordinate(double v);

}  // namespace corvid
