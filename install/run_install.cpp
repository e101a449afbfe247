/*
 * Finds a sub-driver's routine through the module's install table and runs it on the loaded image,
 * which the routine may change.
 */
#include "install/run_install.h"

#include "install/driver_memory.h"
#include "install/real_mode.h"

namespace install {

int RunInstall(int subdrv) {
  if (driver == nullptr) return 1;
  unsigned table = dd().install();
  if (table == 0) return 1;
  if (table > drvlen) return -1;
  driversize = table;
  if (subdrv < 0) return -1;
  // Two-byte offsets stand four bytes apart: table 0x200 and subdrv 3 give slot 0x20E.
  unsigned slot = table + 2 + 4 * static_cast<unsigned>(subdrv);
  if (!in_image(slot, 2)) return -1;
  unsigned routine = get_word(driver + slot);
  if (routine == 0) return 1;
  if (routine >= drvlen) return -1;
  RoutineResult result = run_routine(driver, drvlen, static_cast<uint16_t>(routine));
  if (result.end != RoutineEnd::RETURNED || result.ax == -1) return -1;
  return 1;
}

}  // namespace install
