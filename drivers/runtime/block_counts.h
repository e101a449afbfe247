// How many instructions each block the emulator translated holds, kept by
// the block's address and bytes: a block rewritten since (by the module or
// the host) no longer matches, and is counted afresh. The engine counts a
// call's budget a block at a time with it, not an instruction at a time.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace drivers::runtime {

class BlockCounts {
 public:
  // Longer blocks are not kept: they are counted afresh each time.
  static constexpr uint32_t MAX_BYTES = 48;
  static constexpr int UNKNOWN = -1;

  // The count kept for the `len` bytes `code` at `at`, or UNKNOWN.
  int find(uint32_t at, const uint8_t* code, uint32_t len) const {
    const Entry& e = entries_[slot(at)];
    if (e.at != at || e.len != len || std::memcmp(e.bytes.data(), code, len) != 0) return UNKNOWN;
    return e.count;
  }
  void keep(uint32_t at, const uint8_t* code, uint32_t len, uint16_t count) {
    if (len > MAX_BYTES) return;
    Entry& e = entries_[slot(at)];
    e.at = at;
    e.len = len;
    e.count = count;
    std::memcpy(e.bytes.data(), code, len);
  }

 private:
  struct Entry {
    uint32_t at = UINT32_MAX;
    uint32_t len = 0;
    uint16_t count = 0;
    std::array<uint8_t, MAX_BYTES> bytes{};
  };
  static constexpr size_t SLOTS = 4096;
  static size_t slot(uint32_t at) { return (at ^ at >> 12) % SLOTS; }
  std::vector<Entry> entries_ = std::vector<Entry>(SLOTS);
};

}  // namespace drivers::runtime
