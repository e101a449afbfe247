#include "penplot/picture/vector_picture.h"

#include "penplot/picture/pdf_writer.h"
#include "penplot/picture/svg_writer.h"

namespace penplot {

bool make_vector_picture(const PlotCommands& commands, const PictureOptions& options, std::string* bytes,
                         PictureReport* report, std::string* error) {
  if (options.format == PictureFormat::PNG) {
    *error = "a PNG is drawn by make_picture";
    return false;
  }
  Drawing drawing;
  if (!lay_out_picture(commands, options, &drawing, report, error)) return false;
  std::string made;
  if (options.format == PictureFormat::SVG) {
    write_svg(drawing, report->page, &made);
  } else if (!write_pdf(drawing, report->page, &made)) {
    *error = "drawing failed: the PDF's page could not be compressed";
    return false;
  }
  bytes->swap(made);
  return true;
}

}  // namespace penplot
