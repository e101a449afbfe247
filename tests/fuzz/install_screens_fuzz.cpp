// The status box and the printer/plotter screens on an arbitrary parameter
// block. The input is the module image, then "\xFF\xFF", a byte that picks
// the screen and the keys typed at it.
#include <cstdlib>

#include "install/driver_memory.h"
#include "install/output_screens.h"
#include "install/pen_screens.h"
#include "install/plot_size_screens.h"
#include "install/status_box.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/install_run.h"

namespace {

void (*const screens[])() = {
    install::GetSize, install::GetPort, install::GetBaud, install::GetVel, install::GetRot,
    [] { install::GetUserSize(); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SplitInput in = fuzz::split_input(data, size);
  fuzz::ModuleInput module = fuzz::module_input(in);
  size_t pick = module.choice % std::size(screens);
  fuzz::InstallRun run(module.keys);
  fuzz::load_module(in);
  run.run([&] {
    install::ShowPP();
    screens[pick]();
    install::ShowPP();
  });
  fuzz::check_screen(run.host.screen());
  if (install::driversize > install::drvlen) std::abort();
  return 0;
}
