// Runs of equal bytes in a row of grey levels, found eight bytes a step:
// the encoders walk a picture run by run, and most of a chart is long runs.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

static_assert(std::endian::native == std::endian::little, "byte k of a word read from a row is pixel k");

// Where the run of bytes equal to row[x] ends, looking no further than limit.
inline int run_end(const uint8_t* row, int x, int limit) {
  const uint8_t v = row[x];
  const uint64_t all = v * 0x0101010101010101ULL;
  int i = x + 1;
  for (; i + 8 <= limit; i += 8) {
    uint64_t word;
    std::memcpy(&word, row + i, 8);
    if (uint64_t diff = word ^ all) return i + std::countr_zero(diff) / 8;
  }
  while (i < limit && row[i] == v) ++i;
  return i;
}

}  // namespace platform
