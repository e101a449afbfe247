// The two drawing operations all charts use, in inches, and their two back
// ends: the graphics screen (through the raster) and the plot file.
#pragma once
#include <cstdint>

#include "corvid/output/pen_sink.h"
#include "platform/pc/dos_files.h"

namespace corvid {

// The graphics screen's resolution: 640 x 200 pixels on a page some 7.5 x
// 5.5 inches. Charts lay out some strokes in whole pixels of it.
constexpr double SCREEN_X_PIXELS_PER_INCH = 85.0;
constexpr double SCREEN_Y_PIXELS_PER_INCH = 36.0;

constexpr int16_t TARGET_FILE = 0;
constexpr int16_t TARGET_SCREEN = 1;

constexpr int16_t PEN_DRAW = 2;
constexpr int16_t PEN_MOVE = 3;

struct PlotDevice {
  int16_t target;
  platform::DosFileWriter* file;  // the plot file while Plot draws
  PenSink* sink;                   // or what takes its commands instead
  double x_pixels_per_inch;
  double y_pixels_per_inch;
  double char_width;
  double char_height;
};

extern PlotDevice plot_device;

struct Pixel {
  int16_t column;
  int16_t row;
};

void plot_pen(double x, double y, int16_t pen);
void plot_text(double x, double y, double angle, const char* text);
Pixel inch_to_pixel(double x, double y);

// The two configurations that View and Plot set before drawing.
void configure_screen_device();
void configure_file_device(platform::DosFileWriter* file);
// Plot's configuration with the commands going to a sink, not to a file.
void configure_sink_device(PenSink* sink);
// The "SS" line naming the symbol set, written first when the name is not empty.
void plot_symbol_set_line(const char* symbol_set);

}  // namespace corvid
