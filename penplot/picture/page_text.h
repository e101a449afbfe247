// The texts of a drawing where they stand on its page, for the pictures
// that carry them as text beside their strokes, so that a reader can find
// and select what the pen lettered. Blanks at either end are left out, the
// rest keeps the cells it stands in.
#pragma once
#include <string>
#include <vector>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"

namespace penplot {

// Points from the page's lower left, y upward, as vector_path.h gives them.
struct PageText {
  double x = 0, y = 0;  // the start of the baseline
  double size = 0;      // the capitals' height
  double angle = 0;     // degrees counter-clockwise
  double width = 0;     // of the cells its characters take
  std::string text;     // bytes of code page 437, at least one not blank
};

std::vector<PageText> page_texts(const Drawing& drawing, const Page& page);

// A code page 437 character as a text reader takes it: its Unicode
// character, a blank for the blank codes 0 and 255.
char32_t text_character(unsigned char code);

}  // namespace penplot
