// The driver library INSTALL.DLB: its table of contents and the device list
// built from it. The TOC is kept as read for the whole run; every device
// entry refers to its tocitem in it, and the module itself is read later,
// when the device is chosen.
#pragma once
#include <cstdint>
#include <string>

#include "drivers/format/library_layout.h"
#include "install/library_file.h"

namespace install {

constexpr int MAXDRV = 200;           // slots of the device list
constexpr int MAXSUBDRV = 128;        // a sub-driver number is kept in 8 bits, signed
// The tocitem's fields, as the library's layout gives them.
using drivers::TOCITEM_DRVPOS;
using drivers::TOCITEM_DRVSIZ;
using drivers::TOCITEM_FLAGS;
using drivers::TOCITEM_FNAME;
using drivers::TOCITEM_NAMES;
using drivers::TOCITEM_NDRV;
using drivers::TOCITEM_SIZE;

// One device of the list: a heap block of this header followed by the
// NUL-terminated name.
struct DeviceEntry {
  const unsigned char* entry;  // its tocitem, within toc
  std::int8_t subdrv;          // the name's place within its tocitem, from 0
  const char* name() const { return reinterpret_cast<const char*>(this) + sizeof(DeviceEntry); }
};

extern DeviceEntry* drv[MAXDRV];
extern int ndrv;
extern unsigned char* toc;    // tocsize bytes, as read
extern unsigned tocsize;

extern const char libname[12];  // "INSTALL.DLB"
// path + libname, as last built: whole, however deep the folder, so that
// the library is never looked for under a name cut short.
extern std::string fspec;

// Builds path + libname into fspec and returns it.
const char* LibrarySpec();

// Reads the library and fills drv, ndrv and toc; returns 1. Every failure
// ends the program through fatal. A list from an earlier call is released.
int ReadLib();

// Reads the header area after the magic, rewrites the banner's version line
// for a new-format library, and leaves the file at the TOC size word.
void SkipNewHeader(LibraryFile& lib);

// The sort order of the device list: names compared with A-Z folded to
// a-z, by unsigned byte; a prefix sorts first.
int compare(const DeviceEntry* a, const DeviceEntry* b);

// Sorts drv[0 .. ndrv) by compare.
void SortDevices();

// What LoadDriver needs of device entry `index` (0 <= index < ndrv).
int DeviceSubdrv(int index);
std::uint32_t DeviceDrvpos(int index);
std::uint16_t DeviceDrvsiz(int index);

// Releases the device list and the TOC (ndrv and tocsize become 0).
void FreeLib();

}  // namespace install
