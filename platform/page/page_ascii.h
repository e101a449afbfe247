// The braille picture of the page for a terminal without UTF-8: each cell
// of 2 x 4 dots as the ASCII character nearest its shape, the chart's texts
// as they are where they are ASCII.
#pragma once
#include <string>

#include "platform/page/page_braille.h"

namespace platform {

// A braille cell (U+2800 + dots) as ' ', '-', '|', '/', '\' and so on; any
// other character as itself below 128, else '?'.
char ascii_of_cell(char32_t cell);

// One row of the grid in ASCII.
std::string ascii_row(const BrailleGrid& grid, int row);

}  // namespace platform
