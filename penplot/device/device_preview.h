// penplot --device ... --preview: the plot run through the configured module
// as for the device, what it sends caught in a folder of its own (its DOS
// devices led to files there, a file output written there), and drawn back
// with penplot's readers on the device's plot size.
#pragma once
#include <string>

#include "penplot/device/device_run.h"
#include "penplot/picture/picture_layout.h"

namespace penplot {

// The picture into *picture in options' format; 0 drawn, 1 the module
// failed or the picture could not be made, 2 the configuration is none.
int preview_device_plot(const DeviceRun& run, const PlotCommands& commands, PictureOptions options,
                        std::string* picture);

}  // namespace penplot
