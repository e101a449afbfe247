/*
 * Traces the commands into a drawing, chooses the page from its bounds and, for a format without a
 * vector writer, refuses an image with too many pixels. Each step needs the one before it: the
 * page needs the traced bounds, and the pixel count needs the page.
 */
#include "penplot/picture/picture_layout.h"

#include <cmath>

#include "platform/pc/crt_format.h"

namespace penplot {

bool lay_out_picture(const PlotCommands& commands, const PictureOptions& options, Drawing* drawing,
                     PictureReport* report, std::string* error) {
  if (!trace_plot(commands, drawing, &report->notes, error, options.lettering)) return false;
  report->drawing = drawing->bounds();
  const double pen = options.pen_width > 0 ? options.pen_width : PEN_WIDTH_MM / 25.4;
  // A device outranks a given size, and a size counts only when both sides are above 0.
  if (options.device != nullptr)
    report->page = page_for_device(drawing->bounds(), *options.device, pen);
  else if (options.width > 0 && options.height > 0)
    report->page = page_of_size(drawing->bounds(), options.width, options.height);
  else
    report->page = page_around(drawing->bounds());
  report->page.pen_width = pen;
  if (format_row(options.format).write_vector) return true;
  // Rounded up as png_picture does, so the size checked is the size rasterised: 8.5 x 11 inches at
  // 150 dpi is 1275 x 1650.
  const double w = std::ceil(report->page.width * options.dpi), h = std::ceil(report->page.height * options.dpi);
  // Written as a negation so that a NaN is refused too.
  if (!(w <= PNG_MAX_SIDE && h <= PNG_MAX_SIDE)) {
    *error = platform::crt_format(
        "a page of %.3f x %.3f inches at %g dpi is %.0f x %.0f pixels, more than a PNG may have "
        "(%d a side); give a smaller --dpi",
        report->page.width, report->page.height, options.dpi, w, h, PNG_MAX_SIDE);
    report->too_large = true;
    return false;
  }
  const bool coloured = has_colour(colour_runs(*drawing, options.colours));
  // An image of 10000 x 10000, 100 million pixels, passes in black but not in colour.
  const double most = coloured ? PNG_MAX_COLOUR_PIXELS : PNG_MAX_PIXELS;
  if (!(w * h <= most)) {
    *error = platform::crt_format(
        "a page of %.3f x %.3f inches at %g dpi is %.0f x %.0f pixels, more than a %sPNG may have "
        "(%.0f million in all); give a smaller --dpi",
        report->page.width, report->page.height, options.dpi, w, h, coloured ? "coloured " : "", most / 1e6);
    report->too_large = true;
    return false;
  }
  return true;
}

}  // namespace penplot
