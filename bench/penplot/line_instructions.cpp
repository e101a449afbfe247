// Emulated instructions per line call: a plot file through a configured
// module, each line call made on its own as a far call from the host, with
// the machine counting its instructions (penplot makes them in batches,
// which costs the module the same instructions). Prints the mean, the least
// and the most.
// Usage: line_instructions CONFIG.CNF PLOTFILE
#include <algorithm>
#include <cstdio>
#include <vector>

#include "drivers/format/drvdata.h"
#include "drivers/runtime/machine.h"
#include "penplot/device/device_outputs.h"
#include "penplot/device/module_memory.h"
#include "penplot/device/module_services.h"
#include "penplot/device/plot_calls.h"
#include "penplot/page/device_settings.h"
#include "penplot/plot_file/plot_file_reader.h"

using namespace drivers::runtime;

namespace {

// penplot's layout (module_plot.cpp), so that the module runs as it does there.
constexpr uint16_t DATA = 0x0100, STACK = 0x0200, CALLBACKS = 0x0600, IMAGE = 0x0700;
// Serves both as the first figure of a call's budget and as the starting value of the least count,
// which any smaller count then replaces.
constexpr uint64_t MOST = 1 << 20;

}  // namespace

// Exit status 2 means bad arguments or input that could not be prepared, 1 that the module failed
// or the plot had no lines, 0 that the figures were printed.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CONFIG.CNF PLOTFILE\n", argv[0]);
    return 2;
  }
  std::vector<uint8_t> image;
  std::string error;
  penplot::DeviceSettings device;
  penplot::PlotCommands commands;
  // The order matters: the settings are worked out from the image that the first call fills, and
  // the first failure stops the chain with its message in error.
  if (!penplot::read_config_image(argv[1], &image, &error) ||
      !penplot::device_settings_of(argv[1], image, &device, &error) ||
      !penplot::read_plot_file(argv[2], &commands, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  drivers::drvdata block(image.data());
  penplot::DotArea dots{block.xdpi(), block.ydpi(), block.xmax(), block.ymax()};
  penplot::DeviceCalls calls;
  if (!penplot::device_calls(commands, device, dots, false, &calls, &error)) return 2;

  penplot::PortMap ports;
  // Each DOS device name leads to /dev/null, so whichever port the module picks, its output is
  // thrown away.
  for (const char* name : penplot::DOS_DEVICE_NAMES)
    if (!ports.assign(std::string(name) + "=/dev/null", &error)) return 2;
  penplot::DeviceOutputs outputs(ports, block.baud());
  // Rounds the end of the loaded image up to a multiple of 4096. An image of 10,000 bytes at
  // 0x7000 ends at 38,672, which becomes 40,960, or segment 0xA00 once divided by 16.
  uint32_t end = (linear(IMAGE, 0) + static_cast<uint32_t>(image.size()) + 0xFFF) / 0x1000 * 0x1000;
  penplot::ModuleMemory memory(static_cast<uint16_t>(end / 16), 0xA000);
  penplot::ModuleServices services{outputs, memory, [](std::string_view) {}, {}, 0};
  ServiceTable table;
  penplot::add_dos_services(table, services);
  penplot::add_bios_services(table, services);
  penplot::add_plot_callbacks(table, services);
  Machine pc(table);
  uint8_t code[penplot::CALLBACK_CODE_BYTES];
  penplot::callback_code(penplot::BREAK_INTERRUPT, code);
  pc.write(linear(CALLBACKS, 0), code, sizeof code);
  penplot::callback_code(penplot::ERROR_INTERRUPT, code);
  // The second stub sits 8 bytes after the first, so CALLBACK_CODE_BYTES must not exceed 8 or it
  // would overwrite the first one's end.
  pc.write(linear(CALLBACKS, 8), code, sizeof code);
  pc.load(IMAGE, image.data(), image.size());
  // Seven letters and the closing zero make the 8 bytes; init is later given offset 0, where this
  // name lies.
  pc.write(linear(DATA, 0), "NUL.OUT", 8);
  // Offset 0x4000 in STACK is linear 0x6000, where CALLBACKS begins, so a stack growing down from
  // there stays clear of the stubs.
  const CallFrame frame{DATA, STACK, 0x4000};
  // The block's segments count from the start of the image: segment 0x0010 becomes 0x0710, with
  // the offset unchanged.
  auto at = [](drivers::FarAddress a) { return FarAddress{static_cast<uint16_t>(IMAGE + a.segment), a.offset}; };
  const Budget plenty{MOST, 1'000'000'000};
  // saveadd takes the two stubs as far addresses, offset before segment. The calls run in this
  // order, and a negative ax from one stops the rest.
  if (pc.call(at(block.saveadd()), {0, CALLBACKS, 8, CALLBACKS}, frame, plenty).ax < 0 ||
      pc.call(at(block.init()), {0}, frame, plenty).ax < 0 || pc.call(at(block.setpen()), {1}, frame, plenty).ax < 0) {
    std::fprintf(stderr, "the module did not start the plot\n");
    return 1;
  }

  pc.count_instructions(true);
  uint64_t total = 0, least = MOST, most = 0;
  for (const penplot::DeviceLine& l : calls.lines) {
    // Coordinates go in as 16-bit words, so -1 is passed as 0xFFFF.
    CallResult r = pc.call(at(block.line()),
                           {static_cast<uint16_t>(l.x1), static_cast<uint16_t>(l.y1), static_cast<uint16_t>(l.x2),
                            static_cast<uint16_t>(l.y2)},
                           frame, plenty);
    if (r.end != CallEnd::RETURNED || r.ax < 0) {
      std::fprintf(stderr, "a line call failed\n");
      return 1;
    }
    total += r.instructions;
    least = std::min(least, r.instructions);
    most = std::max(most, r.instructions);
  }
  outputs.close_all(false);
  // Without a line call the mean below would divide by zero.
  if (calls.lines.empty()) return 1;
  std::printf("%zu line calls: %.1f emulated instructions a call (least %llu, most %llu)\n", calls.lines.size(),
              static_cast<double>(total) / static_cast<double>(calls.lines.size()),
              static_cast<unsigned long long>(least), static_cast<unsigned long long>(most));
  return 0;
}
