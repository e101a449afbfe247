#include "penplot/page/page_setup.h"

#include <algorithm>

namespace penplot {

double device_margin(const DeviceSettings& device) { return device.printer ? PRINTER_MARGIN : 0; }

Page page_around(const Bounds& drawing) {
  Page page;
  page.width = drawing.width() + 2 * PAGE_MARGIN;
  page.height = drawing.height() + 2 * PAGE_MARGIN;
  page.dx = PAGE_MARGIN - (drawing.empty ? 0 : drawing.left);
  page.dy = PAGE_MARGIN - (drawing.empty ? 0 : drawing.bottom);
  return page;
}

Page page_of_size(const Bounds& drawing, double width, double height) {
  Page page;
  page.width = width;
  page.height = height;
  if (drawing.empty) return page;
  const double inset = std::min(PAGE_MARGIN, std::min(width, height) / 4);
  const double room_x = width - 2 * inset, room_y = height - 2 * inset;
  if (drawing.width() > room_x) page.scale = room_x / drawing.width();
  if (drawing.height() > room_y) page.scale = std::min(page.scale, room_y / drawing.height());
  page.dx = (width - page.scale * drawing.width()) / 2 - page.scale * drawing.left;
  page.dy = (height - page.scale * drawing.height()) / 2 - page.scale * drawing.bottom;
  return page;
}

Page page_for_device(const Bounds& drawing, const DeviceSettings& device, double pen_width) {
  Page page;
  page.width = device.xwid;
  page.height = device.ywid;
  page.rotated = device.rotate;
  // Turned, the drawing's origin is the page's lower right and its x axis
  // runs up the page.
  page.dx = device.rotate ? device.xwid : 0;
  if (drawing.empty) return page;

  // The lines' centres keep half the pen inside the margin. A page too small
  // for its margins keeps a quarter of its shorter side instead, so that
  // something still shows.
  const double inset = std::min(device_margin(device) + pen_width / 2, std::min(page.width, page.height) / 4);
  const double room_x = page.width - 2 * inset, room_y = page.height - 2 * inset;
  Bounds turned;
  turned.add(page.place({drawing.left, drawing.bottom}));
  turned.add(page.place({drawing.right, drawing.top}));
  if (turned.width() > room_x || turned.height() > room_y) {
    const double sx = turned.width() > 0 ? room_x / turned.width() : 1;
    const double sy = turned.height() > 0 ? room_y / turned.height() : 1;
    page.scale = std::min(sx, sy);
    // The scaled drawing fills the room one way and stands in its middle
    // the other way.
    page.dx = inset + (room_x - page.scale * turned.width()) / 2 - page.scale * (turned.left - page.dx);
    page.dy = inset + (room_y - page.scale * turned.height()) / 2 - page.scale * (turned.bottom - page.dy);
    return page;
  }
  // Only as far as needed to bring every side inside the margin.
  page.dx += std::max(0.0, inset - turned.left) - std::max(0.0, turned.right - (page.width - inset));
  page.dy += std::max(0.0, inset - turned.bottom) - std::max(0.0, turned.top - (page.height - inset));
  return page;
}

}  // namespace penplot
