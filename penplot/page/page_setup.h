// Where the drawing stands on the page. Without a device the page is the
// drawing's box and a margin; with one it is the device's plot size, the
// drawing at the plotter's origin, turned for a rotating device. Whatever the
// pen inks, strokes and lettering with the pen's own width, stays within the
// device's margin: a drawing that sticks out is moved in, one larger than the
// plot size less its margins is scaled down and centred along the side it
// does not fill.
#pragma once
#include <string>

#include "penplot/drawing/drawing.h"

namespace penplot {

constexpr double PAGE_MARGIN = 0.25;  // inches around a drawing's box
// What a printer cannot reach at its paper's edges; a plotter reaches every
// point of its plot size, so only the pen's own width must stay on it.
constexpr double PRINTER_MARGIN = 0.25;

// What a configured device tells about its plots.
struct DeviceSettings {
  double xwid = 0;      // plot length along the device's X, inches
  double ywid = 0;      // plot width along its Y, inches
  bool rotate = false;  // plots turned 90 degrees counter-clockwise
  int npens = 0;        // 0 for a device without pens
  std::string model;
  bool printer = false;  // a raster printer rather than a plotter
  double velocity = 0;   // cm/s the pen is driven at, as configured; 0 when the device sets none
};

struct Page {
  double width = 0;  // inches
  double height = 0;
  bool rotated = false;
  double scale = 1;  // below 1 when the drawing was made to fit
  double dx = 0;     // page point = scale * (turned drawing point) + (dx, dy)
  double dy = 0;
  double pen_width = PEN_WIDTH_MM / 25.4;  // inches the pen inks

  Point place(Point p) const {
    Point q = rotated ? Point{-p.y, p.x} : p;
    return {scale * q.x + dx, scale * q.y + dy};
  }
};

// The blank border of a device's page that the ink keeps clear of, inches.
double device_margin(const DeviceSettings& device);

Page page_around(const Bounds& drawing);
// A page of the size asked for (--size), width x height inches: the drawing
// scaled down to fit within PAGE_MARGIN of its edges when it is larger, and
// centred on it either way.
Page page_of_size(const Bounds& drawing, double width, double height);
// pen_width: the inked line's width in inches, the same whatever the scale.
Page page_for_device(const Bounds& drawing, const DeviceSettings& device, double pen_width);

}  // namespace penplot
