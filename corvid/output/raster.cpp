#include "corvid/output/raster.h"

#include <cmath>
#include <cstdlib>

#include "corvid/output/font8x8.h"
#include "corvid/output/pen.h"

namespace corvid {

namespace {

using platform::GraphicsPage;

GraphicsPage page;
int16_t current_column = 0;
int16_t current_row = 0;
int current_pen = 0;

// True when every pixel of the line from (x0, y0) to (x1, y1) lies off the
// page: the walk never turns back, so both ends beyond one edge is enough.
bool wholly_off_page(int x0, int y0, int x1, int y1) {
  return (x0 < 0 && x1 < 0) || (x0 >= GraphicsPage::WIDTH && x1 >= GraphicsPage::WIDTH) ||
         (y0 < 0 && y1 < 0) || (y0 >= GraphicsPage::HEIGHT && y1 >= GraphicsPage::HEIGHT);
}

void draw_line(int x0, int y0, int x1, int y1) {
  if (wholly_off_page(x0, y0, x1, y1)) return;
  int dx = x1 - x0;
  int dy = y1 - y0;
  int step_x = dx >= 0 ? 1 : -1;
  int step_y = dy >= 0 ? 1 : -1;
  dx = std::abs(dx);
  dy = std::abs(dy);
  // Ties walk along y, so a diagonal steps in y every time and in x through
  // the error term.
  bool x_major = dy < dx;
  int major = x_major ? dx : dy;
  int minor = x_major ? dy : dx;
  int error = major / 2;
  int x = x0;
  int y = y0;
  for (int i = 0; i <= major; ++i) {
    page.set(x, y, current_pen);
    error += minor;
    if (error >= major) {
      error -= major;
      if (x_major)
        y += step_y;
      else
        x += step_x;
    }
    if (x_major)
      x += step_x;
    else
      y += step_y;
  }
}

}  // namespace

GraphicsPage& raster_page() { return page; }

void raster_pen(int16_t column, int16_t row, int16_t pen) {
  if (pen == PEN_DRAW) {
    draw_line(current_column, current_row, column, row);
  } else if (pen != PEN_MOVE) {
    return;
  }
  current_column = column;
  current_row = row;
}

void raster_select_pen(int pen) {
  if (pen < 0) pen = 0;
  // The plane holds pens 0 to 15; further pens share those from 2 on, as a
  // plotter's carousel goes round.
  if (pen >= GraphicsPage::PEN_COUNT) pen = 2 + (pen - 2) % (GraphicsPage::PEN_COUNT - 2);
  current_pen = pen;
}

int raster_current_pen() { return current_pen; }

int16_t raster_current_column() { return current_column; }
int16_t raster_current_row() { return current_row; }

void raster_char(int16_t column, int16_t row, uint8_t ch) {
  if (ch == 0) return;
  const uint8_t* glyph = font8x8[ch];
  int left = column;
  int top = row - 6;
  for (int r = 0; r < 8; ++r) {
    uint8_t bits = glyph[r];
    for (int c = 0; c < 8; ++c)
      if (bits & (0x80 >> c)) page.set(left + c, top + r, current_pen);
  }
  // Blanks are marked too: a presenter that lays the texts over the picture
  // keeps the words of one text apart and together.
  if (left > -8 && left < GraphicsPage::WIDTH && top > -8 && top < GraphicsPage::HEIGHT)
    page.mark_glyph(left, top, ch, current_pen);
}

void raster_text(double column, double row, TextOrientation orientation, double advance,
                 const char* text) {
  int n = 0;
  while (text[n] != '\0') ++n;
  if (orientation == TextOrientation::Horizontal) {
    for (int i = 0; i < n; ++i) {
      raster_char(pixel_coordinate(column + 0.5), pixel_coordinate(row + 0.5),
                  static_cast<uint8_t>(text[i]));
      column += advance;
    }
    return;
  }
  column -= 8;
  for (int i = n - 1; i >= 0; --i) {
    raster_char(pixel_coordinate(column + 0.5), pixel_coordinate(row + 0.5),
                static_cast<uint8_t>(text[i]));
    row -= advance;
  }
}

int16_t pixel_coordinate(double v) {
  if (!(v > -32768.0)) return -32768;
  if (v >= 32767.0) return 32767;
  return static_cast<int16_t>(std::trunc(v));
}

}  // namespace corvid
