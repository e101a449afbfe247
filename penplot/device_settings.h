// The device's settings, read from the configuration file install writes
// (`--config INSTALL.CNF`): the plot size, the rotation and the pens.
#pragma once
#include <string>

#include "penplot/page_setup.h"

namespace penplot {

// The least plot size, either way, that makes a page.
constexpr double MIN_PLOT_SIZE = 0.1;

// False with "NAME: why" in *error when the file does not read, is not a
// configuration, or its plot size makes no page (is not a number, or
// under MIN_PLOT_SIZE, or over PLOT_MAX_COORDINATE).
bool read_device_settings(const std::string& name, DeviceSettings* device, std::string* error);

}  // namespace penplot
