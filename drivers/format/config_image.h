// The configuration file as every program that reads it sees it: a
// little-endian length word N, then the first N bytes of the configured
// module image, parameter block first. install writes it; the plotting
// programs read the device's settings from it. Bytes after the image are
// never read.
#pragma once
#include <cstdint>

#include "platform/pc/dos_files.h"

namespace drivers {

// The length word and the longest module it can count.
constexpr uint64_t CNF_MAX_BYTES = 2 + 0xFFFFu;

// Opens spec for reading as it is, but only a regular file within the bound,
// so that a name that leads to a device or a huge file never stalls a start.
bool open_config_file(platform::DosFileReader& in, const char* spec);

// Reads the length word N. False when the file ends before it.
bool read_config_length(platform::DosFileReader& in, unsigned* length);

enum class ConfigWrite { WRITTEN, CANNOT_OPEN, CANNOT_WRITE };

// Writes the configuration of the first `length` bytes of `image` (at most
// 0xFFFF) to spec, as it is: the length word, then the bytes. The old file
// is replaced only once the new one is written whole, and stays as it was
// on CANNOT_WRITE.
ConfigWrite write_config_file(const char* spec, const uint8_t* image, unsigned length);

// True when an image of length bytes holds a whole parameter block with its
// "DR" mark: the one test a configuration must pass to count at all.
bool config_image_ok(const uint8_t* image, unsigned length);

}  // namespace drivers
