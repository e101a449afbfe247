#include "corvid/output/symbols.h"

#include "corvid/output/raster.h"

namespace corvid {

namespace {

struct Stroke {
  int16_t pen;
  int8_t dx;  // -1, 0 or +1 times the half size
  int8_t dy;  // on the screen a positive offset is lower, on paper higher
};

// Screen strokes: offsets in half sizes of SCREEN_SYMBOL_HALF_COLUMNS and
// SCREEN_SYMBOL_HALF_ROWS.
const Stroke kScreenStrokes[5][5] = {
    {{PEN_MOVE, -1, 1}, {PEN_DRAW, 1, 1}, {PEN_DRAW, 1, -1}, {PEN_DRAW, -1, -1}, {PEN_DRAW, -1, 1}},
    {{PEN_MOVE, 0, -1}, {PEN_DRAW, 1, 1}, {PEN_DRAW, -1, 1}, {PEN_DRAW, 0, -1}, {0, 0, 0}},
    {{PEN_MOVE, 0, 1}, {PEN_DRAW, 1, 0}, {PEN_DRAW, 0, -1}, {PEN_DRAW, -1, 0}, {PEN_DRAW, 0, 1}},
    {{PEN_MOVE, -1, 1}, {PEN_DRAW, 1, -1}, {PEN_MOVE, -1, -1}, {PEN_DRAW, 1, 1}, {0, 0, 0}},
    {{PEN_MOVE, 0, 1}, {PEN_DRAW, 0, -1}, {PEN_MOVE, -1, 0}, {PEN_DRAW, 1, 0}, {0, 0, 0}},
};

// Paper strokes: offsets in half sizes of SYMBOL_HALF_SIZE.
const Stroke kFileStrokes[5][5] = {
    {{PEN_MOVE, -1, 1}, {PEN_DRAW, 1, 1}, {PEN_DRAW, 1, -1}, {PEN_DRAW, -1, -1}, {PEN_DRAW, -1, 1}},
    {{PEN_MOVE, 0, 1}, {PEN_DRAW, 1, -1}, {PEN_DRAW, -1, -1}, {PEN_DRAW, 0, 1}, {0, 0, 0}},
    {{PEN_MOVE, 0, 1}, {PEN_DRAW, 1, 0}, {PEN_DRAW, 0, -1}, {PEN_DRAW, -1, 0}, {PEN_DRAW, 0, 1}},
    {{PEN_MOVE, -1, 1}, {PEN_DRAW, 1, -1}, {PEN_MOVE, -1, -1}, {PEN_DRAW, 1, 1}, {0, 0, 0}},
    {{PEN_MOVE, 0, 1}, {PEN_DRAW, 0, -1}, {PEN_MOVE, -1, 0}, {PEN_DRAW, 1, 0}, {0, 0, 0}},
};

// A centre pinned at the end of the 16-bit range must not wrap around to the
// other end: a stroke from there would cross the whole page.
int16_t offset_pixel(int16_t centre, int offset) {
  int v = centre + offset;
  return static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

}  // namespace

void draw_screen_symbol(Pixel c, int16_t kind) {
  if (kind >= 0 && kind < 5)
    for (const Stroke& s : kScreenStrokes[kind])
      if (s.pen != 0)
        raster_pen(offset_pixel(c.column, SCREEN_SYMBOL_HALF_COLUMNS * s.dx),
                   offset_pixel(c.row, SCREEN_SYMBOL_HALF_ROWS * s.dy), s.pen);
  raster_pen(c.column, c.row, PEN_MOVE);
}

void draw_paper_symbol(Pen& pen, double x, double y, int16_t kind) {
  if (kind >= 0 && kind < 5)
    for (const Stroke& s : kFileStrokes[kind])
      if (s.pen != 0) pen.plot_pen(x + SYMBOL_HALF_SIZE * s.dx, y + SYMBOL_HALF_SIZE * s.dy, s.pen);
  pen.plot_pen(x, y, PEN_MOVE);
}

}  // namespace corvid
