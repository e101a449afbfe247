// The output a plot goes to, as init is told it: the configured device's
// standard output, a file named after the plot file, or the device text the
// user typed into install; a command line may name another.
#pragma once
#include <string>

#include "drivers/format/drvdata.h"
#include "penplot/device/port_map.h"

namespace penplot {

// input is the plot file's name as given ("-" for standard input, which
// gives "PENPLOT.OUT" for a file output); chosen, when not empty, wins.
std::string init_output_name(const drivers::drvdata& block, const std::string& input, const std::string& chosen);

// A DOS device name that leads nowhere on this computer is refused before
// the module sends anything, with the way to map it.
bool output_is_mapped(const std::string& name, const PortMap& ports, std::string* error);

}  // namespace penplot
