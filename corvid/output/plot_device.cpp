/*
 * Sends drawing given in inches to whichever back end the shared plot_device selects. For the
 * screen target, positions become pixels and go to the raster; otherwise a sink takes the commands
 * if one is set, then the file, and with neither they are dropped. One of the configure functions
 * has to run before drawing whenever the back end changes, since every drawing call reads the
 * target, scales and character cell from that one global.
 */
#include "corvid/output/plot_device.h"

#include <algorithm>

#include "corvid/output/raster.h"
#include "platform/pc/crt_format.h"

namespace corvid {

namespace {
// The ROM font's cell on the screen, and the plotter's text size.
constexpr double SCREEN_CHAR_WIDTH = 0.094;
constexpr double SCREEN_CHAR_HEIGHT = 0.22;
constexpr double FILE_CHAR_SIZE = 0.1;
}  // namespace

PlotDevice plot_device = {TARGET_SCREEN,     nullptr,           nullptr,           SCREEN_X_PIXELS_PER_INCH,
                          SCREEN_Y_PIXELS_PER_INCH, SCREEN_CHAR_WIDTH, SCREEN_CHAR_HEIGHT};

// Rows count downward, so y is flipped; the halves make the truncation round to the nearest pixel.
// The point (1, 0) gives 85.5 and 199.5, which is column 85 in row 199, the bottom one.
Pixel inch_to_pixel(double x, double y) {
  // Far outside the page the value is pinned, so the 16-bit result stays defined.
  return Pixel{pixel_coordinate(x * plot_device.x_pixels_per_inch + 0.5),
               pixel_coordinate(199.5 - y * plot_device.y_pixels_per_inch)};
}

void plot_pen(double x, double y, int16_t pen) {
  if (plot_device.target == TARGET_SCREEN) {
    Pixel p = inch_to_pixel(x, y);
    raster_pen(p.column, p.row, pen);
    return;
  }
  if (plot_device.sink) {
    plot_device.sink->pen(x, y, pen == PEN_DRAW);
    return;
  }
  if (!plot_device.file) return;
  plot_device.file->write(
      platform::crt_format(pen == PEN_DRAW ? "PA %.3lf %.3lf\n" : "MA %.3lf %.3lf\n", x, y));
}

void plot_text(double x, double y, double angle, const char* text) {
  if (plot_device.target == TARGET_SCREEN) {
    double ax = x * plot_device.x_pixels_per_inch;
    // 199.0 here, not 199.5, because raster_text adds the half itself.
    double ay = 199.0 - y * plot_device.y_pixels_per_inch;
    if (angle > 45.0) {
      // The advance is at least the glyph's 8 pixels, so characters do not overlap: 0.22 * 36 is
      // only 7.92.
      double advance = std::max(8.0, plot_device.char_height * plot_device.y_pixels_per_inch);
      raster_text(ax, ay, TextOrientation::Vertical, advance, text);
    } else {
      double advance = std::max(8.0, plot_device.char_width * plot_device.x_pixels_per_inch);
      raster_text(ax, ay, TextOrientation::Horizontal, advance, text);
    }
    return;
  }
  if (plot_device.sink) {
    plot_device.sink->text(x, y, plot_device.char_height, angle, text);
    return;
  }
  if (!plot_device.file) return;
  plot_device.file->write(platform::crt_format("PS %.3lf %.3lf %.3lf %.3lf \"%s\"\n", x, y,
                                               plot_device.char_height, angle, text));
}

void configure_screen_device() {
  plot_device.target = TARGET_SCREEN;
  plot_device.x_pixels_per_inch = SCREEN_X_PIXELS_PER_INCH;
  plot_device.y_pixels_per_inch = SCREEN_Y_PIXELS_PER_INCH;
  plot_device.char_width = SCREEN_CHAR_WIDTH;
  plot_device.char_height = SCREEN_CHAR_HEIGHT;
}

void configure_file_device(platform::DosFileWriter* file) {
  plot_device.target = TARGET_FILE;
  plot_device.file = file;
  // The sink is asked before the file, so one left set would take the file's commands.
  plot_device.sink = nullptr;
  plot_device.char_width = FILE_CHAR_SIZE;
  plot_device.char_height = FILE_CHAR_SIZE;
}

void configure_sink_device(PenSink* sink) {
  configure_file_device(nullptr);
  // Must follow the call above, which clears the sink.
  plot_device.sink = sink;
}

void plot_symbol_set_line(const char* symbol_set) {
  if (symbol_set[0] == '\0') return;
  if (plot_device.sink) {
    plot_device.sink->symbol_set(symbol_set);
    return;
  }
  if (!plot_device.file) return;
  plot_device.file->write(platform::crt_format("SS \"%s\"\n", symbol_set));
}

}  // namespace corvid
