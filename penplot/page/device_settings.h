// The device's settings, read from the configuration file install writes
// (`--config INSTALL.CNF`): the plot size, the rotation and the pens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "penplot/page/page_setup.h"

namespace penplot {

// The least plot size, either way, that makes a page.
constexpr double MIN_PLOT_SIZE = 0.1;

// The configured module image the file holds (its length word's worth), or
// false with "NAME: why" in *error when it is none.
bool read_config_image(const std::string& name, std::vector<uint8_t>* image, std::string* error);

// The settings of a configured image; false with "NAME: why" when its plot
// size makes no page.
bool device_settings_of(const std::string& name, const std::vector<uint8_t>& image, DeviceSettings* device,
                        std::string* error);

// False with "NAME: why" in *error when the file does not read, is not a
// configuration, or its plot size makes no page (is not a number, or
// under MIN_PLOT_SIZE, or over PLOT_MAX_COORDINATE).
bool read_device_settings(const std::string& name, DeviceSettings* device, std::string* error);

}  // namespace penplot
