// The picture formats by name, and the resolution a PNG may have: what a
// command line checks before anything is drawn, without cairo.
#pragma once
#include <string_view>

namespace penplot {

enum class PictureFormat { SVG, PDF, PNG };

constexpr double DEFAULT_DPI = 150;
constexpr double MAX_DPI = 2400;

// The format named by "svg", "pdf" or "png", or by a file name's extension,
// without regard to case. False for anything else.
bool format_named(std::string_view name, PictureFormat* format);
bool format_of_file(std::string_view file_name, PictureFormat* format);

}  // namespace penplot
