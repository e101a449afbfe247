// The picture formats, one row each: its name, which is also its file
// extension, the line the usage texts and manuals give it, and its writer.
// The lookup by name or extension, the default output's name, the lists in
// the usage texts and refusals of both command lines are made from the
// rows, and the manuals' lists are checked against them. Nothing here
// draws: a command line checks its options before anything is drawn.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "penplot/drawing/drawing.h"
#include "penplot/lettering/lettering.h"
#include "penplot/page/page_setup.h"
#include "penplot/picture/pen_colours.h"
#include "penplot/picture/pdf_writer.h"
#include "penplot/picture/svg_writer.h"

namespace penplot {

// The order of PICTURE_FORMATS.
enum class PictureFormat { SVG, PDF, PNG };

// A drawing on its page appended to *bytes as a whole document, each pen in
// its colour; false with *error, and nothing appended, when it cannot be made.
using WritePicture = bool (*)(const Drawing& drawing, const Page& page, const PenColours& colours,
                              std::string* bytes, std::string* error);

struct PictureFormatRow {
  PictureFormat format;
  const char* name;         // --format's word, in lower case; ".name" is the extension
  const char* description;  // one line of the usage texts and manuals
  // penplot_core's own writer, or nullptr for an image of --dpi pixels an
  // inch that penplot_lib rasterises (plot_picture.cpp).
  WritePicture write_vector;
};

inline constexpr PictureFormatRow PICTURE_FORMATS[] = {
    {PictureFormat::SVG, "svg", "scalable vector graphics, for a browser or a drawing program", &write_svg},
    {PictureFormat::PDF, "pdf", "a PDF document of one page, to print or to view", &write_pdf},
    {PictureFormat::PNG, "png", "an image of --dpi dots an inch, grey or in the pens' colours", nullptr},
};
inline constexpr std::size_t PICTURE_FORMAT_COUNT = sizeof PICTURE_FORMATS / sizeof PICTURE_FORMATS[0];

constexpr bool formats_in_order() {
  for (std::size_t i = 0; i < PICTURE_FORMAT_COUNT; ++i)
    if (static_cast<std::size_t>(PICTURE_FORMATS[i].format) != i) return false;
  return true;
}
static_assert(formats_in_order(), "PICTURE_FORMATS is in the order of PictureFormat");

inline const PictureFormatRow& format_row(PictureFormat format) {
  return PICTURE_FORMATS[static_cast<std::size_t>(format)];
}

constexpr double DEFAULT_DPI = 150;
constexpr double MAX_DPI = 2400;

// The format named by its name, or by a file name's extension, without
// regard to case. False for anything else.
bool format_named(std::string_view name, PictureFormat* format);
bool format_of_file(std::string_view file_name, PictureFormat* format);

// file_name with the format's extension in place of its own, if it has one.
std::string with_format_extension(const std::string& file_name, PictureFormat format);

// Every format's name after before, joined by between and the last two by
// last: format_list("OUT.", ", ", " or ") is "OUT.svg, OUT.pdf or OUT.png".
std::string format_list(std::string_view before, std::string_view between, std::string_view last);

// A resolution as the command lines take it: a number above 0 and up to
// MAX_DPI, nothing after it; dpi_wanted() says so in a refusal.
bool read_dpi(const std::string& text, double* dpi);
std::string dpi_wanted();

// A picture's page as --size gives it, WxH in inches (6x4, 8.5x11): each
// side from PAGE_SIDE_MIN, which leaves room within the page's margins, to
// PAGE_SIDE_MAX, PDF 1.4's page.
constexpr double PAGE_SIDE_MIN = 1;
constexpr double PAGE_SIDE_MAX = 200;
enum class PageSizeRead { OK, MALFORMED, TOO_SMALL, TOO_LARGE };
PageSizeRead read_page_size(const std::string& text, double* width, double* height);
// Why the text is no page, after "--size ", the text in quote marks.
std::string page_size_refusal(PageSizeRead why, const std::string& text, char quote);

// --lettering's words: cells (the default) or proportional.
bool read_lettering(const std::string& text, LetterSpacing* spacing);
constexpr const char* LETTERING_WANTED = "cells or proportional";

// What the command lines say of a picture's lettering, after their own
// "program: file: ".
std::string unknown_symbol_set_note(const std::string& symbol_set);
std::string missing_characters_note(int count);

}  // namespace penplot
