// The one loaded module image and the heap block that holds it.
#pragma once
#include <cstdint>
#include <memory>

#include "drivers/format/drvdata.h"

namespace install {

// The parameter block's layout is the driver format's, shared with the
// plotting programs; install names its fields as its own.
using namespace drivers;

// The heap block; `driver` is its first 16-byte boundary, because a module's
// first byte is also the base of its code segment when a routine of it runs.
extern std::unique_ptr<uint8_t[]> drvmem;
extern uint8_t* driver;
// The image bytes that count: what is read, and what is saved.
extern unsigned driversize;
// The image bytes held at `driver`, as GetDrvMem was asked for: the bound every
// offset taken from the module is checked against. Unlike driversize it stays
// when RunInstall cuts off the installation part, which is still in memory.
extern unsigned drvlen;

// Replaces the block with one for an image of `size` bytes, all zero. The block
// always has room for a whole parameter block, so the block's fields can be
// read even from an image shorter than that. No memory: fatal.
void GetDrvMem(unsigned size);

// The parameter block of the loaded image.
inline drvdata dd() { return drvdata(driver); }

// True when the `len` bytes at module offset `off` lie inside the image.
inline bool in_image(unsigned off, unsigned len) {
  return off <= drvlen && len <= drvlen - off;
}

}  // namespace install
