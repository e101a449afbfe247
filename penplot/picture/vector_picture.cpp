/*
 * Finds the format's row, lays the commands out as a drawing and hands that to the row's vector
 * writer.
 */
#include "penplot/picture/vector_picture.h"

#include "penplot/lettering/ascii_case.h"

namespace penplot {

bool make_vector_picture(const PlotCommands& commands, const PictureOptions& options, std::string* bytes,
                         PictureReport* report, std::string* error) {
  const PictureFormatRow& row = format_row(options.format);
  if (row.write_vector == nullptr) {
    *error = std::string("a ") + ascii_upper(row.name) + " is drawn by make_picture";
    return false;
  }
  Drawing drawing;
  if (!lay_out_picture(commands, options, &drawing, report, error)) return false;
  // Written into a string of its own, so that *bytes keeps its old content when the writer fails.
  std::string made;
  if (!row.write_vector(drawing, report->page, options.colours, &made, error)) return false;
  bytes->swap(made);
  return true;
}

}  // namespace penplot
