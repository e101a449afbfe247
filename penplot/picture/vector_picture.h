// SVG and PDF pictures of plot commands, written by penplot itself, as
// text and numbers: no raster is made for them.
#pragma once
#include <string>

#include "penplot/picture/picture_layout.h"

namespace penplot {

// As make_picture (plot_picture.h) for a format with a writer of its own
// (write_vector in its row); one drawn on the raster (plot_picture.h) is
// refused with *error.
bool make_vector_picture(const PlotCommands& commands, const PictureOptions& options, std::string* bytes,
                         PictureReport* report, std::string* error);

}  // namespace penplot
