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
  static constexpr uint32_t MAX_BYTES = 64;
  static constexpr int UNKNOWN = -1;

  // The count kept for the `len` bytes `code` at `at`, or UNKNOWN. The
  // bytes are compared 8 at a time: `code` must be readable up to the next
  // multiple of 8 past `len`.
  int find(uint32_t at, const uint8_t* code, uint32_t len) const {
    const Entry& e = entries_[slot(at)];
    if (e.at != at || e.len != len) return UNKNOWN;
    const uint32_t whole = len / 8;
    uint64_t differ = 0;
    for (uint32_t i = 0; i < whole; ++i) differ |= word(code + 8 * i) ^ e.words[i];
    if (len % 8 != 0) differ |= (word(code + 8 * whole) ^ e.words[whole]) & e.last;
    return differ == 0 ? e.count : UNKNOWN;
  }
  void keep(uint32_t at, const uint8_t* code, uint32_t len, uint16_t count) {
    if (len > MAX_BYTES) return;
    Entry& e = entries_[slot(at)];
    e.at = at;
    e.len = len;
    e.count = count;
    e.words.fill(0);
    std::memcpy(e.words.data(), code, len);
    e.last = len % 8 == 0 ? ~uint64_t{0} : (uint64_t{1} << 8 * (len % 8)) - 1;
  }

 private:
  struct Entry {
    uint32_t at = UINT32_MAX;
    uint32_t len = 0;
    uint16_t count = 0;
    uint64_t last = 0;  // the bytes of the last word that are the block's
    std::array<uint64_t, MAX_BYTES / 8> words{};
  };
  static uint64_t word(const uint8_t* at) {
    uint64_t w = 0;
    std::memcpy(&w, at, 8);
    return w;
  }
  static constexpr size_t SLOTS = 4096;
  static size_t slot(uint32_t at) { return (at ^ at >> 12) % SLOTS; }
  std::vector<Entry> entries_ = std::vector<Entry>(SLOTS);
};

}  // namespace drivers::runtime
