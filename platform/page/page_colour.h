// The page drawn with pens as a picture in colours, for kitty and sixel:
// the greys of page_grey.h say how much of each screen pixel is lit, the
// pens under it in which colour. A pen's colour at a grey level is its
// colour dimmed to that level, so a line looks as it does in grey, only
// coloured.
#pragma once

#include "platform/pc/graphics_page.h"
#include "platform/page/page_grey.h"

namespace platform {

// page (which has colours) at width x height in at most `registers`
// colours, black first: each colour the page's lit pixels are drawn in gets
// an equal share of levels (at least one), and each screen pixel the colour
// of most of the lit page pixels under it (ties: the later pen, a set over
// the frame).
GreyPicture colour_picture_of_page(const GraphicsPage& page, int width, int height, int registers);

}  // namespace platform
