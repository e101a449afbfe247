#include "penplot/picture/picture_format.h"

#include "penplot/lettering/ascii_case.h"
#include "penplot/lettering/symbol_sets.h"
#include "platform/pc/crt_format.h"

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
  if (dot == std::string_view::npos || file_name.find_first_of("/\\", dot) != std::string_view::npos) return false;
  return format_named(file_name.substr(dot + 1), format);
}

std::string dpi_wanted() { return platform::crt_format("a number above 0 and up to %.0f", MAX_DPI); }

bool read_dpi(const std::string& text, double* dpi) {
  const char* end = nullptr;
  return platform::crt_scan_double(text.c_str(), dpi, &end) && *end == '\0' && *dpi > 0 && *dpi <= MAX_DPI;
}

std::string unknown_symbol_set_note(const std::string& symbol_set) {
  return "symbol set \"" + symbol_set + "\" has no font of its own; lettering in " + DEFAULT_FONT;
}

std::string missing_characters_note(int count) {
  return std::to_string(count) + " character(s) the font lacks drawn as boxes";
}

}  // namespace penplot
