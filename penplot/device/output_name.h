// The output a plot goes to, as init is told it: the configured device's
// standard output, a file named after the plot file, or the device text the
// user typed into install; a command line may name another.
#pragma once
#include <string>
#include <vector>

#include "drivers/format/drvdata.h"
#include "penplot/device/device_outputs.h"
#include "penplot/device/port_map.h"

namespace penplot {

// input is the plot file's name as given ("-" for standard input, which
// gives "PENPLOT.OUT" for a file output); chosen, when not empty, wins.
std::string init_output_name(const drivers::drvdata& block, const std::string& input, const std::string& chosen);

// A DOS device name that leads nowhere on this computer is refused before
// the module sends anything, with the way to map it.
bool output_is_mapped(const std::string& name, const PortMap& ports, std::string* error);

// Why an output that leads to the plot file or the configuration is
// refused, after its name.
extern const char* const OWN_FILE_WHY;

// init's output, when it is a file or a port mapped to one, must not be a
// file the plot reads (the plot file, the configuration, through any name
// or link): refused before the module runs, with why in *error.
bool output_spares_inputs(const std::string& name, const PortMap& ports, const std::vector<OwnFile>& own_files,
                          std::string* error);

}  // namespace penplot
