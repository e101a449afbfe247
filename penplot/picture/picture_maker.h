// Who makes a picture of each format. SVG and PDF are penplot's own writers,
// linked into the program; a PNG is drawn by cairo in the picture library, a
// shared object loaded the first time a PNG is made, so that a program that
// makes no PNG never loads cairo and the two dozen libraries behind it.
#pragma once
#include <string>

#include "penplot/picture/picture_layout.h"

namespace penplot {

// make_picture's form (plot_picture.h), which the library exports.
using MakePicture = bool (*)(const PlotCommands& commands, const PictureOptions& options, std::string* bytes,
                             PictureReport* report, std::string* error);

// The library's file, beside the program in the build tree and in the
// suite's private folder when installed, and the one name it exports.
constexpr const char* PICTURE_LIBRARY_FILE = "corvid-picture.so";
constexpr const char* PICTURE_LIBRARY_ENTRY = "corvid_make_picture";

// The make_picture of the format, or nullptr with *error saying why the
// picture library could not be loaded.
MakePicture picture_maker(PictureFormat format, std::string* error);

}  // namespace penplot
