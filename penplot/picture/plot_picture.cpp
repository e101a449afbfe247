#include "penplot/picture/plot_picture.h"

#include <cairo.h>

#include <cmath>

#include "penplot/picture/png_render.h"
#include "penplot/picture/png_writer.h"

namespace penplot {
namespace {

bool png_picture(const Drawing& drawing, const Page& page, double dpi, const PenColours& colours, std::string* bytes,
                 std::string* error) {
  const int w = static_cast<int>(std::ceil(page.width * dpi)), h = static_cast<int>(std::ceil(page.height * dpi));
  // A black drawing is the ink alone, drawn as coverage; the paper is what
  // has none. A coloured one is drawn on white paper.
  const bool coloured = has_colour(colour_runs(drawing, colours));
  cairo_surface_t* surface = cairo_image_surface_create(coloured ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surface);
  if (coloured) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  draw_page(cr, drawing, page, dpi, colours);
  cairo_surface_flush(surface);
  cairo_status_t status = cairo_status(cr);
  const bool ok = status == CAIRO_STATUS_SUCCESS;
  if (ok) {
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (coloured)
      write_colour_png(data, w, h, stride, bytes);
    else
      write_ink_png(data, w, h, stride, bytes);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (!ok) *error = std::string("drawing failed: ") + cairo_status_to_string(status);
  return ok;
}

}  // namespace

bool make_picture(const PlotCommands& commands, const PictureOptions& options, std::string* bytes,
                  PictureReport* report, std::string* error) {
  if (format_row(options.format).write_vector) return make_vector_picture(commands, options, bytes, report, error);
  Drawing drawing;
  if (!lay_out_picture(commands, options, &drawing, report, error)) return false;
  std::string made;
  if (!png_picture(drawing, report->page, options.dpi, options.colours, &made, error)) return false;
  bytes->swap(made);
  return true;
}

}  // namespace penplot
