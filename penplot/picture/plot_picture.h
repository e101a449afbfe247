// Plot commands in, a whole picture out: SVG, PDF or PNG bytes. What
// penplot does with a plot file, and what a program that draws charts
// calls to make a picture without one. Every format is drawn by the program
// itself: no picture loads a library at run time.
#pragma once
#include <string>

#include "penplot/picture/picture_layout.h"
#include "penplot/picture/vector_picture.h"

namespace penplot {

// False with *error when a font cannot be loaded or the page cannot be made
// (a PNG larger than it may be); nothing is then in *bytes.
bool make_picture(const PlotCommands& commands, const PictureOptions& options, std::string* bytes,
                  PictureReport* report, std::string* error);

// make_picture's form, for a caller that is handed another.
using MakePicture = bool (*)(const PlotCommands& commands, const PictureOptions& options, std::string* bytes,
                             PictureReport* report, std::string* error);

}  // namespace penplot
