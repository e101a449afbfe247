// Where the drawing stands on the page. Without a device the page is the
// drawing's box and a margin; with one it is the device's plot size, the
// drawing at the plotter's origin, turned for a rotating device, moved onto
// the page when it sticks out and scaled down when it is larger.
#pragma once
#include <string>

#include "penplot/drawing.h"

namespace penplot {

constexpr double PAGE_MARGIN = 0.25;  // inches around a drawing's box

// What a configured device tells about its plots.
struct DeviceSettings {
  double xwid = 0;      // plot length along the device's X, inches
  double ywid = 0;      // plot width along its Y, inches
  bool rotate = false;  // plots turned 90 degrees counter-clockwise
  int npens = 0;        // 0 for a device without pens
  std::string model;
};

struct Page {
  double width = 0;  // inches
  double height = 0;
  bool rotated = false;
  double scale = 1;  // below 1 when the drawing was made to fit
  double dx = 0;     // page point = scale * (turned drawing point) + (dx, dy)
  double dy = 0;

  Point place(Point p) const {
    Point q = rotated ? Point{-p.y, p.x} : p;
    return {scale * q.x + dx, scale * q.y + dy};
  }
};

Page page_around(const Bounds& drawing);
Page page_for_device(const Bounds& drawing, const DeviceSettings& device);

}  // namespace penplot
