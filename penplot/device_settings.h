// The device's settings, read from the configuration file install writes
// (`--config INSTALL.CNF`): the plot size, the rotation and the pens.
#pragma once
#include <string>

#include "penplot/page_setup.h"

namespace penplot {

// False with "NAME: why" in *error when the file does not read, is not a
// configuration, or its plot size makes no page.
bool read_device_settings(const std::string& name, DeviceSettings* device, std::string* error);

}  // namespace penplot
