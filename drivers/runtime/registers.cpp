/*
 * Checks each access to the plain memory array against its bounds before copying, and builds text
 * reading on the virtual one-byte read, so that it serves other Registers too.
 */
#include "drivers/runtime/registers.h"

#include <cstring>

namespace drivers::runtime {

namespace {
// Subtracting keeps a huge `len` from wrapping past the check.
bool inside(uint32_t at, size_t len) { return at <= EMULATED_MEMORY && len <= EMULATED_MEMORY - at; }
}  // namespace

std::optional<std::string> Registers::read_text(uint32_t at, uint8_t end, size_t max) const {
  std::string text;
  for (;;) {
    uint8_t ch = 0;
    // The end byte counts towards `max`: with 3, "ab$" gives "ab" but "abc$" gives nullopt.
    if (text.size() >= max || !read(at + static_cast<uint32_t>(text.size()), &ch, 1)) return std::nullopt;
    if (ch == end) return text;
    text.push_back(static_cast<char>(ch));
  }
}

bool MemoryRegisters::read(uint32_t at, void* out, size_t len) const {
  if (!inside(at, len)) return false;
  if (len != 0) std::memcpy(out, memory_.data() + at, len);
  return true;
}

bool MemoryRegisters::write(uint32_t at, const void* bytes, size_t len) {
  if (!inside(at, len)) return false;
  if (len != 0) std::memcpy(memory_.data() + at, bytes, len);
  return true;
}

}  // namespace drivers::runtime
