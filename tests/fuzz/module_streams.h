// What the stream fuzz targets share: a plot made of the fuzz input (a
// model of a sample module, a small plot size, pens and strokes within the
// plot, as the plotting program would call them) run through the module in
// the tests' emulated host, its output then read back by the tests' own
// decoders. A fault of the module (a throw of the host), a stream a decoder
// refuses, or a page that does not hold the strokes given aborts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/dot_bitmap.h"

namespace fuzz {

struct StreamModel {
  const char* module;
  int subdrv;
  const char* keys;  // the installation's answers
  int xdpi, ydpi;
};

struct ModuleStroke {
  int pen;  // as setpen was given it, from 1
  int x1, y1, x2, y2;
};

struct ModulePlot {
  StreamModel model;
  int width = 0, height = 0;  // the plot in dots
  int npens = 1;
  uint16_t flags = 0;
  std::vector<ModuleStroke> strokes;
  std::string output;
};

// Picks one of `models` and plots the strokes the input makes through it.
ModulePlot plot_from_input(const std::vector<StreamModel>& models, const uint8_t* data, size_t size);

// Aborts unless every dot of the page (rows from the top of the plot) lies
// within the pen of the strokes' box, and each stroke's ends have a dot
// within one dot.
void check_raster(const ModulePlot& plot, const corvid_test::DotBitmap& dots);

}  // namespace fuzz
