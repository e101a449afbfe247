/*
 * Turns plot commands into the bytes of one picture. The commands are traced into a drawing, a
 * page is fitted to a device or to the drawing's bounds, and cairo then draws that page either as
 * vectors or as ink coverage that is encoded as a PNG. A PNG's size is checked before a surface
 * exists. The caller's bytes change only on success, while the report may be partly filled on
 * failure.
 */
#include "penplot/plot_picture.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>

#include "penplot/page_render.h"
#include "penplot/png_writer.h"
#include "platform/pc/crt_format.h"

namespace penplot {
namespace {

constexpr double POINTS_PER_INCH = 72;

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Takes over both objects and frees them on every path. The context's status is read before its
// destruction, the surface's after cairo_surface_finish, because finishing still sends output
// through append_bytes and can itself fail.
bool finish(cairo_surface_t* surface, cairo_t* cr, std::string* error) {
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) *error = std::string("drawing failed: ") + cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

bool vector_picture(const Drawing& drawing, const Page& page, PictureFormat format, std::string* bytes,
                    std::string* error) {
  const double w = page.width * POINTS_PER_INCH, h = page.height * POINTS_PER_INCH;
  cairo_surface_t* surface = format == PictureFormat::SVG
                                 ? cairo_svg_surface_create_for_stream(append_bytes, bytes, w, h)
                                 : cairo_pdf_surface_create_for_stream(append_bytes, bytes, w, h);
  if (format == PictureFormat::SVG) cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
  cairo_t* cr = cairo_create(surface);
  draw_page(cr, drawing, page, POINTS_PER_INCH);
  return finish(surface, cr, error);
}

bool png_picture(const Drawing& drawing, const Page& page, double dpi, std::string* bytes, std::string* error) {
  // A part of a pixel gets a whole one: 8.005 inches at 100 dpi is 800.5, so 801. make_picture has
  // bounded the same rounded sizes, which keeps the casts to int in range.
  const int w = static_cast<int>(std::ceil(page.width * dpi)), h = static_cast<int>(std::ceil(page.height * dpi));
  // The ink alone, drawn as coverage; the paper is what has none.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surface);
  draw_page(cr, drawing, page, dpi);
  // Cairo may hold drawing back, so the surface is flushed before its pixels are read directly.
  cairo_surface_flush(surface);
  // A surface that could not be created shows up here too, as its context carries the error; the
  // pixels are then not touched.
  cairo_status_t status = cairo_status(cr);
  bool ok = status == CAIRO_STATUS_SUCCESS &&
            write_ink_png(cairo_image_surface_get_data(surface), w, h, cairo_image_surface_get_stride(surface), bytes);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (!ok)
    *error = std::string("drawing failed: ") +
             (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : "the PNG could not be encoded");
  return ok;
}

}  // namespace

bool make_picture(const PlotCommands& commands, const PictureOptions& options, std::string* bytes,
                  PictureReport* report, std::string* error) {
  Drawing drawing;
  if (!trace_plot(commands, &drawing, &report->notes, error)) return false;
  report->drawing = drawing.bounds();
  report->page = options.device != nullptr ? page_for_device(drawing.bounds(), *options.device, PEN_WIDTH_MM / 25.4)
                                           : page_around(drawing.bounds());
  if (options.format == PictureFormat::PNG) {
    const double w = std::ceil(report->page.width * options.dpi), h = std::ceil(report->page.height * options.dpi);
    // Written as a negated "within" so that a NaN size is refused as well. The sizes stay doubles
    // until they have passed.
    if (!(w <= PNG_MAX_SIDE && h <= PNG_MAX_SIDE)) {
      *error = platform::crt_format(
          "a page of %.3f x %.3f inches at %g dpi is %.0f x %.0f pixels, more than a PNG may have "
          "(%d a side); give a smaller --dpi",
          report->page.width, report->page.height, options.dpi, w, h, PNG_MAX_SIDE);
      report->too_large = true;
      return false;
    }
    // Two allowed sides can still make too large an area; 3000 x 2400 counts as 7.2 million.
    if (!(w * h <= PNG_MAX_PIXELS)) {
      *error = platform::crt_format(
          "a page of %.3f x %.3f inches at %g dpi is %.0f x %.0f pixels, more than a PNG may have "
          "(%.0f million in all); give a smaller --dpi",
          report->page.width, report->page.height, options.dpi, w, h, PNG_MAX_PIXELS / 1e6);
      report->too_large = true;
      return false;
    }
  }
  // Output is streamed, so a failed drawing can leave part of a file in here, which is then
  // dropped.
  std::string made;
  bool ok = options.format == PictureFormat::PNG
                ? png_picture(drawing, report->page, options.dpi, &made, error)
                : vector_picture(drawing, report->page, options.format, &made, error);
  if (ok) bytes->swap(made);
  return ok;
}

}  // namespace penplot
