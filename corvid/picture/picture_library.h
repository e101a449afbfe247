// The library that draws --export's pictures: penplot's drawing, with cairo
// and the fonts behind it, loaded only when a picture is made, so that the
// interactive program and --plot start without loading any of it.
#pragma once
#include <string>

#include "penplot/plot_picture.h"

namespace corvid {

// penplot::make_picture's own form, so that a program linked with penplot
// can hand it over directly.
using MakePicture = bool (*)(const penplot::PlotCommands& commands, const penplot::PictureOptions& options,
                             std::string* bytes, penplot::PictureReport* report, std::string* error);

// The library's file, beside the program in the build tree and in its
// private folder when installed, and the one name it exports.
constexpr const char* PICTURE_LIBRARY_FILE = "corvid-picture.so";
constexpr const char* PICTURE_LIBRARY_ENTRY = "corvid_make_picture";

}  // namespace corvid
