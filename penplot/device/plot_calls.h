// A plot turned into the calls a module gets: the page set up as for a
// picture of the configured device (plot size, rotation, the drawing moved
// on or scaled down to fit), then every stroke in device dots, origin at
// the lower left of the plot area, each coordinate the nearest dot within
// 0..xmax and 0..ymax: a stroke is cut where it leaves that area, and one
// wholly outside it is not sent. With the device's own lettering the texts
// become characters for plot instead of strokes (those that start outside
// the area are left out).
#pragma once
#include <string>
#include <vector>

#include "penplot/drawing/plot_commands.h"
#include "penplot/lettering/pen_trace.h"
#include "penplot/page/page_setup.h"

namespace penplot {

struct DotArea {
  double xdpi = 0, ydpi = 0;
  int xmax = 0, ymax = 0;
};

struct DeviceLine {
  int x1, y1, x2, y2;
  int pen = 1;  // the plot's pen, before the device's pens are counted
  bool operator==(const DeviceLine&) const = default;
};

struct DeviceChar {
  int x, y;  // the start of its baseline
  int c;     // code page 437
  int h;     // dots high
  int a;     // degrees counter-clockwise
  int pen;   // the plot's pen
  // The character as a plot command, in the drawing's inches, and the
  // symbol set it is lettered in: for a device without lettering.
  PlotCommand text;
  std::string symbol_set;
};

struct DeviceCalls {
  std::vector<DeviceLine> lines;
  std::vector<DeviceChar> chars;
  Page page;
  Bounds drawing;
  TraceNotes notes;
  int highest_pen = 1;  // of the lines and characters
};

// False with *error when a font cannot be loaded.
bool device_calls(const PlotCommands& commands, const DeviceSettings& device, const DotArea& dots,
                  bool device_text, DeviceCalls* calls, std::string* error);

// The strokes of one character lettered by penplot, for a device that has
// no lettering of its own.
bool char_lines(const DeviceChar& ch, const Page& page, const DotArea& dots, std::vector<DeviceLine>* lines,
                std::string* error);

}  // namespace penplot
