// What a terminal is sent to show the graphics page over its whole screen,
// and to take it away again: the picture fitted into the screen without its
// last row (a picture that reaches the last row makes some terminals
// scroll), centred, on black.
#pragma once
#include <string>

#include "platform/pc/graphics_page.h"
#include "platform/page/page_fit.h"
#include "platform/page/page_grey.h"
#include "platform/page/graphics_caps.h"

namespace platform {

struct PageLayout {
  GraphicsCaps::Kind kind = GraphicsCaps::Braille;
  PictureSize picture;  // pixels, or dots for braille
  int row = 0;          // the picture's top-left cell, from 0
  int col = 0;
  int cell_rows = 0;    // cells the picture covers
  int cell_cols = 0;
};

// Pixels need the cell size; a terminal that did not tell it gets braille.
PageLayout layout_page(const GraphicsCaps& caps, int rows, int cols);

// The page as sixel or kitty graphics draw it at layout's size, in the
// greys that kind of graphics is sent in; a page with colours in as many
// colours as those greys (page_colour.h).

GreyPicture picture_of_page(const GraphicsPage& page, const PageLayout& layout);

// A page with colours shows them: kitty and sixel in their pixels, braille
// (and its ASCII) each cell in the terminal colour nearest its pen's, where
// the terminal has 8 colours or more. A page without is sent as it always was.
std::string compose_page_view(const GraphicsCaps& caps, const GraphicsPage& page, int rows, int cols);
std::string compose_page_removal(const GraphicsCaps& caps);

}  // namespace platform
