// Random module code run by penplot's device plot: the first byte picks the
// entry the rest of the input becomes (0 saveadd .. 5 term, line for any
// other) and whether the device letters the texts (bit 7); every other
// entry returns 0. Whatever the code does, the plot must end with its
// report, the host alive, and no file of the module's left behind unless
// the plot went through.
#include <cstdlib>
#include <string>
#include <vector>

#include "drivers/format/drvdata.h"
#include "penplot/device/module_plot.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr uint16_t STUB = drivers::DRVDATA_SIZE;  // xor ax, ax / retf
constexpr uint16_t CODE = STUB + 4;

std::vector<uint8_t> module_of(const uint8_t* code, size_t size, int entry) {
  std::vector<uint8_t> image(CODE, 0);
  drivers::drvdata block(image.data());
  block.set_flags(drivers::DF_PENS);
  const unsigned entries[] = {drivers::DD_SAVEADD, drivers::DD_INIT, drivers::DD_SETPEN,
                              drivers::DD_LINE,    drivers::DD_PLOT, drivers::DD_TERM};
  for (int i = 0; i < 6; ++i) drivers::put_word(image.data() + entries[i], i == entry ? CODE : STUB);
  const char model[] = "Fuzzed";
  std::copy(model, model + sizeof model, image.begin() + drivers::DD_MODEL);
  image[drivers::DD_DEVICE] = 3;  // COM1
  block.set_xdpi(100);
  block.set_ydpi(100);
  block.set_xwid(10);
  block.set_ywid(7.5f);
  block.set_xmax(999);
  block.set_ymax(749);
  block.set_npens(2);
  drivers::put_word(image.data() + drivers::DD_BAUD, 7);
  image[drivers::DD_ID] = 'D';
  image[drivers::DD_ID + 1] = 'R';
  const uint8_t stub[] = {0x31, 0xC0, 0xCB, 0x90};
  std::copy(stub, stub + sizeof stub, image.begin() + STUB);
  image.insert(image.end(), code, code + size);
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 8192) return -1;
  fuzz::scratch_dir();
  const int entry = (data[0] & 0x7F) <= 5 ? data[0] & 0x7F : 3;
  std::vector<uint8_t> image = module_of(data + 1, size - 1, entry);
  penplot::PlotCommands commands;
  commands.move(1, 1);
  commands.draw(3, 2);
  commands.draw(2, 4);
  commands.text(1, 5, 0.2, 0, "Hi");
  penplot::PortMap ports;
  std::string error;
  if (!ports.assign("COM1=/dev/null", &error) || !ports.assign("LPT1=lpt1.out", &error)) std::abort();
  penplot::DevicePlotOptions options;
  options.config_name = "FUZZ.CNF";
  options.input_name = "CHART.PLT";
  options.ports = &ports;
  options.device_text = (data[0] & 0x80) != 0;
  options.retry_wait_ms = 0;
  options.entry_instructions = 20'000;
  options.entry_host_ns = 50'000'000;
  options.term_host_ns = 50'000'000;
  options.outputs.limits.max_opens = 8;
  options.outputs.limits.max_bytes = 1 << 18;
  options.max_call_bytes = 1 << 16;
  penplot::DevicePlotReport report;
  penplot::DevicePlotEnd end = penplot::plot_through_module(image, commands, options, &report);
  switch (end) {
    case penplot::DevicePlotEnd::SENT:
      if (report.opened.empty()) std::abort();
      break;
    case penplot::DevicePlotEnd::FAILED:
    case penplot::DevicePlotEnd::BAD_INPUT:
      if (report.message.empty()) std::abort();
      // A failed plot replaces nothing and leaves no file of its own.
      if (!fuzz::scratch_files().empty()) std::abort();
      break;
    case penplot::DevicePlotEnd::STOPPED: std::abort();  // nobody asked to stop
  }
  fuzz::clear_scratch_dir();
  return 0;
}
