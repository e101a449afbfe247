// What a module sent its device, drawn as the device would put it on its
// plot size: HP-GL (a plotter's, or the HP-GL/2 a page printer is sent
// inside PCL) in plotter units from the plot's lower left, a printer's dots
// from the plot's top left, where its head or its first raster graphic
// began. The stream's own paper and margins play no part: the plot size is
// the device's, as penplot's own picture of the plot has it.
#pragma once
#include <string_view>

#include "penplot/device_streams/stream_drawing.h"

namespace penplot {

// units_per_inch: a bare HP-GL stream's, the device's own (1016 for a
// plotter); the HP-GL/2 inside PCL is always in 1016ths.
void preview_drawing(std::string_view sent, double plot_width, double plot_height, double units_per_inch,
                     StreamDrawing* drawing);

}  // namespace penplot
