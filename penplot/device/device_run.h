// penplot --device: a plot file sent through the configured module to the
// device, with the messages and the exit status of the command line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "penplot/device/port_limits.h"
#include "penplot/device/port_map.h"
#include "penplot/drawing/plot_commands.h"
#include "penplot/page/device_settings.h"

namespace penplot {

struct DeviceRun {
  std::string config;  // INSTALL.CNF
  std::string input;   // the plot file's name, "-" for standard input
  std::string output;  // --output: init's name
  bool device_text = false;
  bool verbose = false;
  PortMap ports;       // the ports file, then --port
  PortLimits limits;   // --timeout, --max-bytes, --max-files
};

// 0 sent, 1 the module or the device failed (or the user stopped the plot),
// 2 the configuration is none or names an output that leads nowhere or to
// a file the plot reads, or the plot file draws nothing.
int run_device_plot(const DeviceRun& run, const PlotCommands& commands);

// The configured module's image and the device it describes; false, with
// the reason on standard error, when the configuration is none.
bool read_configured_device(const std::string& config, std::vector<uint8_t>* image, DeviceSettings* device);

}  // namespace penplot
