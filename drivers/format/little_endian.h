// Numbers as the driver files hold them: little-endian at any byte address,
// whatever the host's order or alignment. The one set every reader and
// writer of a module, a library or a configuration uses.
#pragma once
#include <cstdint>

namespace drivers {

constexpr uint16_t get_word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint32_t get_dword(const uint8_t* p) {
  return static_cast<uint32_t>(get_word(p)) | static_cast<uint32_t>(get_word(p + 2)) << 16;
}

constexpr void put_word(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

constexpr void put_dword(uint8_t* p, uint32_t v) {
  put_word(p, static_cast<uint16_t>(v));
  put_word(p + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace drivers
