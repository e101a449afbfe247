#include "corvid/output/screen_pen.h"

#include <algorithm>

#include "corvid/output/raster.h"
#include "corvid/output/symbols.h"

namespace corvid {

namespace {
// The page's bottom row, where y = 0 lands.
constexpr double BOTTOM_PIXEL = platform::GraphicsPage::HEIGHT - 1;
constexpr double SCREEN_CHAR_WIDTH = 0.094;
constexpr double SCREEN_CHAR_HEIGHT = 0.22;
}  // namespace

Pixel inch_to_pixel(double x, double y) {
  // Far outside the page the value is pinned, so the 16-bit result stays defined.
  return Pixel{pixel_coordinate(x * SCREEN_X_PIXELS_PER_INCH + 0.5),
               pixel_coordinate(BOTTOM_PIXEL + 0.5 - y * SCREEN_Y_PIXELS_PER_INCH)};
}

// Until a chart drawn with pens selects one, every pixel is in the page's
// one colour, whatever an earlier View drew in.
ScreenPen::ScreenPen() : Pen(TARGET_SCREEN, SCREEN_CHAR_WIDTH, SCREEN_CHAR_HEIGHT) { raster_select_pen(0); }

void ScreenPen::select_pen(int number) { raster_select_pen(number); }

void ScreenPen::plot_pen(double x, double y, int16_t pen) {
  Pixel p = inch_to_pixel(x, y);
  raster_pen(p.column, p.row, pen);
}

void ScreenPen::plot_text(double x, double y, double angle, const char* text) {
  double ax = x * SCREEN_X_PIXELS_PER_INCH;
  double ay = BOTTOM_PIXEL - y * SCREEN_Y_PIXELS_PER_INCH;
  if (angle > 45.0) {
    double advance = std::max(8.0, char_height() * SCREEN_Y_PIXELS_PER_INCH);
    raster_text(ax, ay, TextOrientation::Vertical, advance, text);
  } else {
    double advance = std::max(8.0, char_width() * SCREEN_X_PIXELS_PER_INCH);
    raster_text(ax, ay, TextOrientation::Horizontal, advance, text);
  }
}

void ScreenPen::plot_symbol(double x, double y, int16_t kind) { draw_screen_symbol(inch_to_pixel(x, y), kind); }

}  // namespace corvid
