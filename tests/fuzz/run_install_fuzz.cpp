// The emulated installation routine on arbitrary module bytes. The input is
// the module image, then "\xFF\xFF", the sub-driver number (a signed byte)
// and the keys the routine may read.
#include <cstdlib>
#include <cstring>

#include "install/driver_memory.h"
#include "install/run_install.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/install_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SplitInput in = fuzz::split_input(data, size);
  if (in.head_size > 0xFFFF) return -1;
  int subdrv = in.tail_size > 0 ? static_cast<int8_t>(in.tail[0]) : 0;
  fuzz::InstallRun run(in.tail_size > 0 ? fuzz::keys_of_bytes(in.tail + 1, in.tail_size - 1)
                                        : std::vector<platform::KeyEvent>{});
  install::GetDrvMem(static_cast<unsigned>(in.head_size));
  if (in.head_size > 0) std::memcpy(install::driver, in.head, in.head_size);
  install::driversize = static_cast<unsigned>(in.head_size);
  run.run([&] {
    int result = install::RunInstall(subdrv);
    if (result != 1 && result != -1) std::abort();
  });
  fuzz::check_screen(run.host.screen());
  if (install::driversize > install::drvlen) std::abort();
  return 0;
}
