/*
 * Copies one listed module from the library into the module buffer, opening the library anew on
 * each call.
 */
#include "install/load_driver.h"

#include "install/driver_library.h"
#include "install/driver_memory.h"
#include "install/library_file.h"
#include "install/messages.h"

namespace install {

bool ReadDriver(int index, int& subdrv) {
  if (index < 0 || index >= ndrv) {
    subdrv = 0;
    return false;
  }
  subdrv = DeviceSubdrv(index);
  LibraryFile lib;
  if (!lib.open(LibrarySpec())) fatal("Unable to open %s", fspec.c_str());
  // A failed seek is only remembered: the buffer is still replaced, so the earlier module is gone
  // even when the result is false.
  bool placed = lib.seek(DeviceDrvpos(index));
  driversize = DeviceDrvsiz(index);
  GetDrvMem(driversize);
  bool whole = placed && lib.read(driver, driversize) == driversize;
  lib.close();
  return whole;
}

int LoadDriver(int index, int& subdrv) { return ReadDriver(index, subdrv) && dd().id_ok() ? 1 : 0; }

}  // namespace install
