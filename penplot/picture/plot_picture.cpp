#include "penplot/picture/plot_picture.h"

#include <cmath>

#include "penplot/picture/png_render.h"
#include "penplot/picture/png_writer.h"

namespace penplot {
namespace {

void png_picture(const Drawing& drawing, const Page& page, double dpi, const PenColours& colours, std::string* bytes) {
  const int w = static_cast<int>(std::ceil(page.width * dpi)), h = static_cast<int>(std::ceil(page.height * dpi));
  StrokeRaster raster(w, h, page.pen_width * dpi);
  draw_page(&raster, drawing, page, dpi, colours);
  // A black drawing is the ink alone, drawn as coverage; the paper is what
  // has none. A coloured one is its pens' inks on white paper.
  if (has_colour(colour_runs(drawing, colours)))
    write_colour_png(reinterpret_cast<const uint8_t*>(raster.colour_pixels().data()), w, h, w * 4, bytes);
  else
    write_ink_png(raster.ink().data(), w, h, w, bytes);
}

}  // namespace

bool make_picture(const PlotCommands& commands, const PictureOptions& options, std::string* bytes,
                  PictureReport* report, std::string* error) {
  if (format_row(options.format).write_vector) return make_vector_picture(commands, options, bytes, report, error);
  Drawing drawing;
  if (!lay_out_picture(commands, options, &drawing, report, error)) return false;
  std::string made;
  png_picture(drawing, report->page, options.dpi, options.colours, &made);
  bytes->swap(made);
  return true;
}

}  // namespace penplot
