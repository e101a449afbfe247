// The two video modes View moves between: the graphics page and the text
// screen. Drawing never switches modes; the command does.
#pragma once
#include <cstdint>

namespace corvid {

constexpr int16_t VIDEO_TEXT = 3;
constexpr int16_t VIDEO_GRAPHICS = 6;

// Graphics: the raster's page is cleared and shown. Text: the text screen is
// shown again, cleared, for the main loop to redraw. Other modes do nothing.
void set_video_mode(int16_t mode);

}  // namespace corvid
