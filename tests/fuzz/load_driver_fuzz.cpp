// Module loading from an arbitrary INSTALL.DLB: every device of the list is
// loaded, and each module that loads goes through VerifyDriver's tests.
#include <cstdlib>

#include "install/driver_library.h"
#include "install/driver_memory.h"
#include "install/load_driver.h"
#include "install/verify_driver.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/install_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_scratch_file("INSTALL.DLB", data, size);
  fuzz::InstallRun run({});
  run.run([] {
    install::ReadLib();
    install::SortDevices();
    for (int i = -1; i <= install::ndrv; ++i) {
      int subdrv = -1;
      int loaded = install::LoadDriver(i, subdrv);
      if ((i < 0 || i == install::ndrv) && (loaded != 0 || subdrv != 0)) std::abort();
      if (install::driver != nullptr && install::driversize > install::drvlen) std::abort();
      if (loaded == 1) install::VerifyDriver();
    }
  });
  return 0;
}
