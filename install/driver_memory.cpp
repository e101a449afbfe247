/*
 * Swaps the module image for a fresh zeroed one; the old block goes first, so pointers into the
 * previous image are dead afterwards.
 */
#include "install/driver_memory.h"

#include <algorithm>
#include <new>

#include "install/messages.h"

namespace install {

std::unique_ptr<uint8_t[]> drvmem;
uint8_t* driver = nullptr;
unsigned driversize = 0;
unsigned drvlen = 0;

void GetDrvMem(unsigned size) {
  drvmem.reset();
  driver = nullptr;
  drvlen = 0;
  size_t block = std::max<size_t>(size, DRVDATA_SIZE) + 15;
  drvmem.reset(new (std::nothrow) uint8_t[block]());
  if (!drvmem) fatal("Insufficient memory for driver");
  auto address = reinterpret_cast<uintptr_t>(drvmem.get());
  // An address with remainder 8 moves up 8 bytes; remainder 0 moves none.
  driver = drvmem.get() + (16 - address % 16) % 16;
  drvlen = size;
}

}  // namespace install
