// The library that draws --export's PNG pictures: penplot's drawing, with
// cairo behind it, loaded only when a PNG is made, so that the interactive
// program, --plot and the SVG and PDF pictures start without loading any of it.
#pragma once
#include <string>

#include "penplot/picture_layout.h"

namespace corvid {

// penplot::make_picture's own form (and make_vector_picture's), so that a
// program linked with penplot can hand it over directly.
using MakePicture = bool (*)(const penplot::PlotCommands& commands, const penplot::PictureOptions& options,
                             std::string* bytes, penplot::PictureReport* report, std::string* error);

// The library's file, beside the program in the build tree and in its
// private folder when installed, and the one name it exports.
constexpr const char* PICTURE_LIBRARY_FILE = "corvid-picture.so";
constexpr const char* PICTURE_LIBRARY_ENTRY = "corvid_make_picture";

}  // namespace corvid
