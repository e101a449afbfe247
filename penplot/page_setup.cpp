#include "penplot/page_setup.h"

#include <algorithm>

namespace penplot {

Page page_around(const Bounds& drawing) {
  Page page;
  page.width = drawing.width() + 2 * PAGE_MARGIN;
  page.height = drawing.height() + 2 * PAGE_MARGIN;
  page.dx = PAGE_MARGIN - (drawing.empty ? 0 : drawing.left);
  page.dy = PAGE_MARGIN - (drawing.empty ? 0 : drawing.bottom);
  return page;
}

Page page_for_device(const Bounds& drawing, const DeviceSettings& device) {
  Page page;
  page.width = device.xwid;
  page.height = device.ywid;
  page.rotated = device.rotate;
  // Turned, the drawing's origin is the page's lower right and its x axis
  // runs up the page.
  page.dx = device.rotate ? device.xwid : 0;
  if (drawing.empty) return page;

  Bounds turned;
  turned.add(page.place({drawing.left, drawing.bottom}));
  turned.add(page.place({drawing.right, drawing.top}));
  if (turned.width() > page.width || turned.height() > page.height) {
    page.scale = std::min(page.width / turned.width(), page.height / turned.height());
    // Scaled about the turned drawing's own corner, which goes to the page's.
    page.dx = -page.scale * (turned.left - page.dx);
    page.dy = -page.scale * (turned.bottom - page.dy);
    return page;
  }
  // Only as far as needed to bring every side onto the page.
  page.dx += std::max(0.0, -turned.left) - std::max(0.0, turned.right - page.width);
  page.dy += std::max(0.0, -turned.bottom) - std::max(0.0, turned.top - page.height);
  return page;
}

}  // namespace penplot
