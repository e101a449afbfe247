#include "install/load_driver.h"

#include "install/driver_library.h"
#include "install/driver_memory.h"
#include "install/library_file.h"
#include "install/messages.h"

namespace install {

int LoadDriver(int index, int& subdrv) {
  if (index < 0 || index >= ndrv) {
    subdrv = 0;
    return 0;
  }
  subdrv = DeviceSubdrv(index);
  LibraryFile lib;
  if (!lib.open(LibrarySpec())) fatal("Unable to open %s", fspec);
  bool placed = lib.seek(DeviceDrvpos(index));
  driversize = DeviceDrvsiz(index);
  GetDrvMem(driversize);
  if (!placed || lib.read(driver, driversize) != driversize) {
    lib.close();
    return 0;
  }
  lib.close();
  return dd().id_ok() ? 1 : 0;
}

}  // namespace install
