#include "install/driver_library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "drivers/format/little_endian.h"
#include "install/banner.h"
#include "install/messages.h"
#include "install/program_path.h"

namespace install {

DeviceEntry* drv[MAXDRV];
int ndrv = 0;
unsigned char* toc = nullptr;
unsigned tocsize = 0;

const char libname[12] = "INSTALL.DLB";
std::string fspec;

namespace {

using drivers::get_dword;
using drivers::get_word;

// Offsets in the header area as read, after the magic.
constexpr std::size_t AREA_FIRST_TEXT = drivers::HDR_FIRST_TEXT - drivers::LIBRARY_MAGIC_SIZE;
constexpr std::size_t AREA_SECOND_TEXT = drivers::HDR_SECOND_TEXT - drivers::LIBRARY_MAGIC_SIZE;
constexpr std::size_t AREA_VERSION = drivers::HDR_VERSION - drivers::LIBRARY_MAGIC_SIZE;

// A header text of up to `width` bytes, ended early by a NUL.
void header_text(char* out, const unsigned char* field, std::size_t width) {
  std::size_t n = 0;
  while (n < width && field[n] != 0) {
    out[n] = static_cast<char>(field[n]);
    ++n;
  }
  out[n] = '\0';
}

void rewrite_version_line(const unsigned char* header) {
  char digits[drivers::HDR_VERSION_WIDTH + 1], first[drivers::HDR_FIRST_WIDTH + 1],
      second[drivers::HDR_SECOND_WIDTH + 1];
  header_text(digits, header + AREA_VERSION, drivers::HDR_VERSION_WIDTH);
  header_text(first, header + AREA_FIRST_TEXT, drivers::HDR_FIRST_WIDTH);
  header_text(second, header + AREA_SECOND_TEXT, drivers::HDR_SECOND_WIDTH);
  char* border = std::strchr(cpr, '\xB3');
  if (border == nullptr || border + BANNER_WIDTH > cpr + BANNER_SIZE - 1) return;
  // Every conversion is cut to its width, so the line is always 40 columns;
  // the NUL that would end it there becomes the line's last inner space.
  char line[BANNER_WIDTH - 1];
  std::snprintf(line, sizeof line, "\xB3 INSTALL Version 4.%2.2s  DLB: %6.6s %4.4s", digits, first,
                second);
  std::memcpy(border, line, sizeof line - 1);
  border[sizeof line - 1] = ' ';
}

// A TOC that would lead the walk outside the bytes read is refused as a
// whole, like a library that names no device.
[[noreturn]] void bad_library() { fatal("Bad library: %s", fspec.c_str()); }

DeviceEntry* new_device(const unsigned char* entry, int k, const char* name, std::size_t length) {
  void* block = ::operator new(sizeof(DeviceEntry) + length + 1, std::nothrow);
  if (block == nullptr) fatal("Insufficient memory");
  auto* device = new (block) DeviceEntry{entry, static_cast<std::int8_t>(k)};
  char* text = static_cast<char*>(block) + sizeof(DeviceEntry);
  std::memcpy(text, name, length);
  text[length] = '\0';
  return device;
}

// Appends the devices of every tocitem, in library order, until the entry
// whose size word is 0.
void walk_toc() {
  std::size_t pos = 0;
  for (;;) {
    if (pos + 2 > tocsize) bad_library();
    const unsigned char* entry = toc + pos;
    unsigned size = get_word(entry + TOCITEM_SIZE);
    if (size == 0) return;
    if (size < TOCITEM_NAMES || size > tocsize - pos) bad_library();
    // A negative count names no device, as a count of 0 does.
    int names = static_cast<std::int16_t>(get_word(entry + TOCITEM_NDRV));
    if (names > MAXSUBDRV) bad_library();
    const char* name = reinterpret_cast<const char*>(entry + TOCITEM_NAMES);
    const char* end = reinterpret_cast<const char*>(entry + size);
    for (int k = 0; k < names; ++k) {
      const void* nul = std::memchr(name, 0, static_cast<std::size_t>(end - name));
      if (nul == nullptr) bad_library();
      if (ndrv == MAXDRV) fatal("Too many devices in %s", fspec.c_str());
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(nul) - name);
      drv[ndrv++] = new_device(entry, k, name, length);
      name += length + 1;
    }
    pos += size;
  }
}

}  // namespace

// A directory too long for the buffer leaves a name that does not open, so
// the user is told which name was tried.
const char* LibrarySpec() {
  fspec = std::string(path, strnlen(path, sizeof path)) + libname;
  return fspec.c_str();
}

void FreeLib() {
  for (int i = 0; i < ndrv; ++i) {
    drv[i]->~DeviceEntry();
    ::operator delete(static_cast<void*>(drv[i]));
    drv[i] = nullptr;
  }
  ndrv = 0;
  delete[] toc;
  toc = nullptr;
  tocsize = 0;
}

void SkipNewHeader(LibraryFile& lib) {
  unsigned char header[drivers::HEADER_AREA];
  if (lib.read(header, sizeof header) != sizeof header) fatal("Could not read header");
  bool new_format = get_word(header) == drivers::NEW_FORM_WORDS[0] &&
                    get_word(header + 2) == drivers::NEW_FORM_WORDS[1] &&
                    get_word(header + 4) == drivers::NEW_FORM_WORDS[2];
  if (new_format) rewrite_version_line(header);
  // A file that ends before the TOC offset fails at the size word.
  lib.seek(new_format ? drivers::NEW_TOC_OFFSET : drivers::OLD_TOC_OFFSET);
}

int ReadLib() {
  FreeLib();
  LibrarySpec();
  LibraryFile lib;
  if (!lib.open(fspec.c_str())) {
    if (lib.too_large()) fatal("Library too large: %s", fspec.c_str());
    fatal("Unable to open %s", fspec.c_str());
  }
  char magic[drivers::LIBRARY_MAGIC_SIZE];
  if (lib.read(magic, sizeof magic) != sizeof magic) fatal("Error reading %s", fspec.c_str());
  if (std::memcmp(magic, drivers::LIBRARY_MAGIC, sizeof magic) != 0) fatal("Invalid %s", fspec.c_str());
  SkipNewHeader(lib);
  unsigned char word[2];
  if (lib.read(word, sizeof word) != sizeof word) fatal("Error reading %s", fspec.c_str());
  tocsize = get_word(word);
  toc = new (std::nothrow) unsigned char[tocsize > 0 ? tocsize : 1];
  if (toc == nullptr) fatal("Insufficient memory to read TOC");
  if (lib.read(toc, tocsize) != tocsize) fatal("Error reading %s", fspec.c_str());
  walk_toc();
  lib.close();
  if (ndrv == 0) fatal("Bad library: %s", fspec.c_str());
  return 1;
}

namespace {

int fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

}  // namespace

int compare(const DeviceEntry* a, const DeviceEntry* b) {
  const auto* p = reinterpret_cast<const unsigned char*>(a->name());
  const auto* q = reinterpret_cast<const unsigned char*>(b->name());
  for (;; ++p, ++q) {
    int c = fold(*p), d = fold(*q);
    if (c != d) return c - d;
    if (c == 0) return 0;
  }
}

void SortDevices() {
  std::sort(drv, drv + ndrv, [](const DeviceEntry* a, const DeviceEntry* b) { return compare(a, b) < 0; });
}

int DeviceSubdrv(int index) { return drv[index]->subdrv; }

std::uint32_t DeviceDrvpos(int index) { return get_dword(drv[index]->entry + TOCITEM_DRVPOS); }

std::uint16_t DeviceDrvsiz(int index) {
  return get_word(drv[index]->entry + TOCITEM_DRVSIZ);
}

}  // namespace install
