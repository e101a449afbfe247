#include "install/screen.h"

#include <cstdint>

#include "install/console_host.h"

namespace install {

int att = 7;

// The screen is always the 80 x 25 text mode here, so the fill is att:
// the attribute-0 fill of the graphics modes can never apply.
void cls() { con().screen().clear(static_cast<uint8_t>(att)); }

int getrc(int* row, int* col) {
  const platform::TextScreen& screen = con().screen();
  if (row != nullptr) *row = screen.cursor_row();
  if (col != nullptr) *col = screen.cursor_col();
  return screen.cursor_row();
}

void locate(int row, int col) { con().screen().set_cursor(row, col); }

void setatt(int attribute) { att = attribute; }

}  // namespace install
