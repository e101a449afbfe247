// The graphics screen's pen: inches become pixels of the raster (View).
#pragma once
#include <cstdint>

#include "corvid/output/pen.h"

namespace corvid {

// The graphics screen's resolution: 640 x 200 pixels on a page some 7.5 x
// 5.5 inches. Charts lay out some strokes in whole pixels of it.
constexpr double SCREEN_X_PIXELS_PER_INCH = 85.0;
constexpr double SCREEN_Y_PIXELS_PER_INCH = 36.0;

struct Pixel {
  int16_t column;
  int16_t row;
};

Pixel inch_to_pixel(double x, double y);

class ScreenPen : public Pen {
 public:
  // The character cell is the ROM font's, 8 x 8 pixels, in inches.
  ScreenPen();

  void plot_pen(double x, double y, int16_t pen) override;
  void plot_text(double x, double y, double angle, const char* text) override;
  void plot_symbol(double x, double y, int16_t kind) override;
  // The raster's pen: the page keeps it beside the pixels it lights.
  void select_pen(int number) override;
};

}  // namespace corvid
