// A grey picture as sixel graphics, one colour register a grey level: every
// pixel painted, black too, so the picture looks the same whatever the
// terminal's background.
#pragma once
#include <string>

#include "platform/page/page_grey.h"

namespace platform {

// The greys a picture for sixel may use: a VT340 has 16 colour registers.
constexpr int SIXEL_GREYS = 16;
// The registers a picture in colours may use: the page's colours find room
// in 16 (page_colour.h) unless all 16 pens are drawn in colours of their own.
constexpr int SIXEL_MAX_REGISTERS = 32;

// Appends the whole device control string (DCS ... ST) for picture (levels
// 0 to top, top below SIXEL_GREYS; or a picture in colours, one register a
// colour, at most SIXEL_MAX_REGISTERS) to out. The picture starts at the
// cursor; no graphics newline follows its last band, so the cursor ends no
// lower than the picture's last text row.
void encode_sixel(const GreyPicture& picture, std::string& out);

}  // namespace platform
