/*
 * Turns command-line words into picture settings, and settings back into lists, refusals and
 * notes. The format lookups and format_list walk PICTURE_FORMATS, so a new row is found by name,
 * by extension and in the lists without a change here. The readers answer through pointers, which
 * are good to use only after a success: read_dpi scans straight into its result and checks the
 * range afterwards.
 */
#include "penplot/picture/picture_format.h"

#include "penplot/lettering/ascii_case.h"
#include "penplot/lettering/symbol_sets.h"
#include "platform/pc/crt_format.h"

namespace penplot {
namespace {

// Where a file name's extension starts, at its dot; npos when its last part
// has none.
std::size_t extension_dot(std::string_view file_name) {
  // A separator after the last dot means the dot belongs to a folder: "plots.v2/out" has its dot
  // at 5 but a slash at 8, so the file has no extension.
  std::size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos || file_name.find_first_of("/\\", dot) != std::string_view::npos)
    return std::string_view::npos;
  return dot;
}

}  // namespace

bool format_named(std::string_view name, PictureFormat* format) {
  const std::string key = ascii_lower(name);
  for (const PictureFormatRow& row : PICTURE_FORMATS)
    if (key == row.name) {
      *format = row.format;
      return true;
    }
  return false;
}

bool format_of_file(std::string_view file_name, PictureFormat* format) {
  const std::size_t dot = extension_dot(file_name);
  // A name ending in its dot, "out.", looks up an empty word, which matches no row.
  return dot != std::string_view::npos && format_named(file_name.substr(dot + 1), format);
}

std::string with_format_extension(const std::string& file_name, PictureFormat format) {
  // With no extension the npos goes to substr as the count and keeps the whole name: "chart"
  // becomes "chart.pdf", as does "chart.plt".
  return file_name.substr(0, extension_dot(file_name)) + "." + format_row(format).name;
}

std::string format_list(std::string_view before, std::string_view between, std::string_view last) {
  std::string list;
  for (std::size_t i = 0; i < PICTURE_FORMAT_COUNT; ++i) {
    // With three rows, i = 1 is preceded by between and i = 2, where i + 1 equals the count, by
    // last.
    if (i > 0) list += i + 1 == PICTURE_FORMAT_COUNT ? last : between;
    list += before;
    list += PICTURE_FORMATS[i].name;
  }
  return list;
}

std::string dpi_wanted() { return platform::crt_format("a number above 0 and up to %.0f", MAX_DPI); }

bool read_dpi(const std::string& text, double* dpi) {
  const char* end = nullptr;
  // The order matters: end is read only once the scan has succeeded. "150dpi" stops at the d and
  // is refused, and a NaN fails the comparison with 0.
  return platform::crt_scan_double(text.c_str(), dpi, &end) && *end == '\0' && *dpi > 0 && *dpi <= MAX_DPI;
}

PageSizeRead read_page_size(const std::string& text, double* width, double* height) {
  // Each side starts with a digit or a point: no sign, no blank.
  auto side_starts = [](const char* p) { return (*p >= '0' && *p <= '9') || *p == '.'; };
  const char* end = nullptr;
  double w = 0, h = 0;
  if (!side_starts(text.c_str()) || !platform::crt_scan_double(text.c_str(), &w, &end) ||
      (*end != 'x' && *end != 'X'))
    return PageSizeRead::MALFORMED;
  // For "8.5x11" the first scan stops at the x, so the second side is read from "11" and must
  // reach the end of the text.
  const char* rest = end + 1;
  if (!side_starts(rest) || !platform::crt_scan_double(rest, &h, &end) || *end != '\0')
    return PageSizeRead::MALFORMED;
  // Too small is tested first, so 0.5x300 is TOO_SMALL. The caller's width and height are written
  // only after both bounds hold.
  if (w < PAGE_SIDE_MIN || h < PAGE_SIDE_MIN) return PageSizeRead::TOO_SMALL;
  if (w > PAGE_SIDE_MAX || h > PAGE_SIDE_MAX) return PageSizeRead::TOO_LARGE;
  *width = w;
  *height = h;
  return PageSizeRead::OK;
}

std::string page_size_refusal(PageSizeRead why, const std::string& text, char quote) {
  const std::string quoted = quote + text + quote;
  switch (why) {
    case PageSizeRead::TOO_SMALL:
      return platform::crt_format("%s: a side of less than %.0f inch leaves the drawing no room within the margins",
                                  quoted.c_str(), PAGE_SIDE_MIN);
    case PageSizeRead::TOO_LARGE:
      return platform::crt_format("%s: a side of more than %.0f inches is larger than a PDF reader takes",
                                  quoted.c_str(), PAGE_SIDE_MAX);
    // OK would land here as well, so call this only for a size that was refused.
    default:
      return "wants WxH in inches (6x4, 8.5x11), not " + quoted;
  }
}

bool read_lettering(const std::string& text, LetterSpacing* spacing) {
  // The match is exact, capitals included, unlike format_named, which lowers its word first.
  if (text == "cells") {
    *spacing = LetterSpacing::CELLS;
    return true;
  }
  if (text == "proportional") {
    *spacing = LetterSpacing::PROPORTIONAL;
    return true;
  }
  return false;
}

std::string unknown_symbol_set_note(const std::string& symbol_set) {
  return "symbol set \"" + symbol_set + "\" has no font of its own; lettering in " + DEFAULT_FONT;
}

std::string missing_characters_note(int count) {
  return std::to_string(count) + " character(s) the font lacks drawn as boxes";
}

}  // namespace penplot
