/*
 * Matches a lower-cased name against the three formats, a file name first being cut to what
 * follows its last dot.
 */
#include "penplot/picture_format.h"

#include "penplot/ascii_case.h"

namespace penplot {

bool format_named(std::string_view name, PictureFormat* format) {
  std::string key = ascii_lower(name);
  if (key == "svg") *format = PictureFormat::SVG;
  else if (key == "pdf") *format = PictureFormat::PDF;
  else if (key == "png") *format = PictureFormat::PNG;
  else return false;
  return true;
}

bool format_of_file(std::string_view file_name, PictureFormat* format) {
  std::size_t dot = file_name.rfind('.');
  // A dot with a slash after it belongs to a directory: "a.svg/plot" has no extension.
  if (dot == std::string_view::npos || file_name.find_first_of("/\\", dot) != std::string_view::npos) return false;
  return format_named(file_name.substr(dot + 1), format);
}

}  // namespace penplot
