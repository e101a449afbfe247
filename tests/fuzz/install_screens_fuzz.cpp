// The status box and the printer/plotter screens on an arbitrary parameter
// block. The input is the module image, then "\xFF\xFF", a byte that picks
// the screen and the keys typed at it.
#include <cstdlib>
#include <cstring>

#include "install/config_screens.h"
#include "install/driver_memory.h"
#include "install/plot_size_screens.h"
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
  size_t pick = in.tail_size > 0 ? in.tail[0] % std::size(screens) : 0;
  fuzz::InstallRun run(in.tail_size > 0 ? fuzz::keys_of_bytes(in.tail + 1, in.tail_size - 1)
                                        : std::vector<platform::KeyEvent>{});
  install::GetDrvMem(static_cast<unsigned>(in.head_size));
  if (in.head_size > 0) std::memcpy(install::driver, in.head, in.head_size);
  install::driversize = static_cast<unsigned>(in.head_size);
  run.run([&] {
    install::ShowPP();
    screens[pick]();
    install::ShowPP();
  });
  fuzz::check_screen(run.host.screen());
  if (install::driversize > install::drvlen) std::abort();
  return 0;
}
