// The emulated installation routine on arbitrary module bytes. The input is
// the module image, then "\xFF\xFF", the sub-driver number (a signed byte)
// and the keys the routine may read.
#include <cstdlib>

#include "install/driver_memory.h"
#include "install/run_install.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/install_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SplitInput in = fuzz::split_input(data, size);
  if (in.head_size > 0xFFFF) return -1;
  fuzz::ModuleInput module = fuzz::module_input(in);
  int subdrv = static_cast<int8_t>(module.choice);
  fuzz::InstallRun run(module.keys);
  fuzz::load_module(in);
  run.run([&] {
    int result = install::RunInstall(subdrv);
    if (result != 1 && result != -1) std::abort();
  });
  fuzz::check_screen(run.host.screen());
  if (install::driversize > install::drvlen) std::abort();
  return 0;
}
