// The picture formats by name, and the resolution a PNG may have: what a
// command line checks before anything is drawn, without cairo.
#pragma once
#include <string>
#include <string_view>

namespace penplot {

enum class PictureFormat { SVG, PDF, PNG };

constexpr double DEFAULT_DPI = 150;
constexpr double MAX_DPI = 2400;

// The format named by "svg", "pdf" or "png", or by a file name's extension,
// without regard to case. False for anything else.
bool format_named(std::string_view name, PictureFormat* format);
bool format_of_file(std::string_view file_name, PictureFormat* format);

// A resolution as the command lines take it: a number above 0 and up to
// MAX_DPI, nothing after it; dpi_wanted() says so in a refusal.
bool read_dpi(const std::string& text, double* dpi);
std::string dpi_wanted();

// What the command lines say of a picture's lettering, after their own
// "program: file: ".
std::string unknown_symbol_set_note(const std::string& symbol_set);
std::string missing_characters_note(int count);

}  // namespace penplot
