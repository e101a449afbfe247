// install's driver library reader on an arbitrary INSTALL.DLB: either the
// program ends with its message, or every device of the list refers to its
// own tocitem inside the TOC as read.
#include <cstdlib>
#include <cstring>

#include "install/driver_library.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/install_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_scratch_file("INSTALL.DLB", data, size);
  fuzz::InstallRun run({});
  run.run([] {
    install::ReadLib();
    install::SortDevices();
    if (install::ndrv < 1 || install::ndrv > install::MAXDRV) std::abort();
    for (int i = 0; i < install::ndrv; ++i) {
      const install::DeviceEntry* d = install::drv[i];
      if (d->entry < install::toc || d->entry + install::TOCITEM_NAMES > install::toc + install::tocsize)
        std::abort();
      if (i > 0 && install::compare(install::drv[i - 1], d) > 0) std::abort();
      if (install::DeviceSubdrv(i) < 0) std::abort();
      (void)install::DeviceDrvpos(i);
      (void)install::DeviceDrvsiz(i);
      (void)std::strlen(d->name());
    }
  });
  return 0;
}
