// A plot sent through the configured driver module: the image loaded into
// the emulated PC, the calls of the plotting contract made in their order
// (saveadd, init, setpen, line and plot, setpen, term), the module's output
// led to the host through DOS and BIOS services. Ctrl-C and SIGTERM (see
// plot_break.h) end it through term, so the device is left usable; a break
// already asked for when the plot starts stops it before the first line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "penplot/device/device_outputs.h"
#include "penplot/device/plot_calls.h"
#include "penplot/device/port_map.h"
#include "penplot/drawing/plot_commands.h"

namespace penplot {

// Each entry call's budget: instructions, and the host's time (time spent
// waiting on a slow device is not counted).
constexpr uint64_t ENTRY_INSTRUCTIONS = 2'000'000;
constexpr int64_t ENTRY_HOST_NS = 1'000'000'000;
// term may draw a whole page in dots (a printer's module draws its bands
// there): it gets the budget of this many calls.
constexpr uint64_t TERM_CALLS_WORTH = 500;
constexpr int64_t TERM_HOST_NS = 60'000'000'000;

enum class DevicePlotEnd {
  SENT,         // the whole plot went out
  STOPPED,      // the user stopped it
  BAD_INPUT,    // the configuration or the drawing does not make a plot
  FAILED,       // the module or the device failed
};

struct DevicePlotOptions {
  std::string config_name;  // for messages
  std::string input_name;   // the plot file, "-" for standard input
  std::string output;       // init's name when not empty
  bool device_text = false;
  const PortMap* ports = nullptr;
  int retry_wait_ms = 500;  // the error routine's pause
  uint64_t entry_instructions = ENTRY_INSTRUCTIONS;
  int64_t entry_host_ns = ENTRY_HOST_NS;
  int64_t term_host_ns = TERM_HOST_NS;
  // The bytes one call may write (module_services.h); what the plot may
  // open and write in all is in outputs.limits.
  uint64_t max_call_bytes = uint64_t{16} << 20;
  // Counts the module's stores to pages holding code (slower; measuring).
  bool count_code_page_stores = false;
  OutputRules outputs;  // the outputs' limits, the files they must spare
};

struct DevicePlotReport {
  // Calls of each entry: saveadd, init, setpen, line, plot, term.
  int calls[6] = {};
  int chars_lettered = 0;  // by the device
  int chars_drawn = 0;     // by penplot, for a device without lettering
  uint64_t bytes_sent = 0;
  int break_tests = 0;
  int error_calls = 0;
  int retry_pauses = 0;   // the error routine's
  bool recovered = false;  // the emulator failed, and term ran in a new one
  // With count_code_page_stores: the stores to the image's code pages, and
  // to any other page holding code (the host's own: never, by its layout).
  uint64_t image_code_stores = 0;
  uint64_t other_code_stores = 0;
  std::string output;   // init's name
  std::string opened;   // what the module opened
  DeviceCalls calls_made;
  std::string pens_note;  // when the plot names more pens than the device holds
  std::string message;    // what went wrong, naming the entry
};

extern const char* const ENTRY_NAMES[6];

DevicePlotEnd plot_through_module(const std::vector<uint8_t>& image, const PlotCommands& commands,
                                  const DevicePlotOptions& options, DevicePlotReport* report);

}  // namespace penplot
