// The plot commands traced and set on their page, whatever the format they
// become: what a picture's maker learns before it draws a line.
#pragma once
#include <string>

#include "penplot/drawing/drawing.h"
#include "penplot/drawing/plot_commands.h"
#include "penplot/lettering/pen_trace.h"
#include "penplot/page/page_setup.h"
#include "penplot/picture/pen_colours.h"
#include "penplot/picture/picture_format.h"

namespace penplot {

// The bound for an image's side that the common image libraries take, so
// that any viewer opens what we write.
constexpr int PNG_MAX_SIDE = 32767;
// And ours for the whole image, which is held in memory a byte a pixel while
// it is drawn: an E-size sheet at 300 dpi fits with room to spare, while a
// plot file of two lines no longer makes a picture of a gigabyte.
constexpr double PNG_MAX_PIXELS = 200e6;
// A picture in colour holds seven bytes a pixel while it is drawn and
// packed: an E-size sheet in colour still fits at 150 dpi.
constexpr double PNG_MAX_COLOUR_PIXELS = 50e6;

struct PictureOptions {
  PictureFormat format = PictureFormat::PNG;
  double dpi = DEFAULT_DPI;                // PNG only
  const DeviceSettings* device = nullptr;  // the page of a configured device
  double pen_width = 0;                    // inches; 0: the plotter's pen
  // --size: a page of width x height inches; 0 for the drawing's own page.
  double width = 0, height = 0;
  LetterSpacing lettering = LetterSpacing::CELLS;
  PenColours colours;                      // each pen's, when the plot names pens
};

// What became of the drawing, for the messages of the caller.
struct PictureReport {
  Bounds drawing;  // inches, before it was set on the page
  Page page;
  TraceNotes notes;
  bool too_large = false;  // the page has more pixels than a PNG may
};

// The commands traced into *drawing and its page into report->page. False
// with *error when a font cannot be loaded or a PNG of the page would be
// too large (report->too_large).
bool lay_out_picture(const PlotCommands& commands, const PictureOptions& options, Drawing* drawing,
                     PictureReport* report, std::string* error);

}  // namespace penplot
