/*
 * Keeps the taken blocks in a map sorted by segment and works out the free gaps between them at
 * each request. There is no free list, so neighbouring gaps join by themselves once a block is
 * erased.
 */
#include "penplot/device/module_memory.h"

#include <algorithm>

namespace penplot {

uint16_t ModuleMemory::allocate(uint16_t paragraphs, uint16_t* largest) {
  uint32_t at = first_;
  uint32_t best = 0;
  for (auto it = blocks_.begin();; ++it) {
    // The last pass measures the gap from the highest block to end_. With a block of 0x100
    // paragraphs at 0x2000, the next gap begins at 0x2100.
    uint32_t gap_end = it == blocks_.end() ? end_ : it->first;
    uint32_t gap = gap_end > at ? gap_end - at : 0;
    // DOS hands out no block of 0 paragraphs' worth of nothing: a request
    // for 0 still gets a segment of its own.
    if (gap >= std::max<uint32_t>(paragraphs, 1)) {
      blocks_[static_cast<uint16_t>(at)] = paragraphs;
      return static_cast<uint16_t>(at);
    }
    best = std::max(best, gap);
    if (it == blocks_.end()) break;
    at = uint32_t{it->first} + std::max<uint32_t>(it->second, 1);
  }
  *largest = static_cast<uint16_t>(best);
  return 0;
}

uint32_t ModuleMemory::paragraphs() const {
  uint32_t n = 0;
  for (const auto& [segment, size] : blocks_) n += size;
  return n;
}

uint16_t ModuleMemory::high() const {
  if (blocks_.empty()) return first_;
  const auto& [segment, size] = *blocks_.rbegin();
  return static_cast<uint16_t>(segment + size);
}

bool ModuleMemory::free(uint16_t segment) {
  return blocks_.erase(segment) == 1;
}

uint32_t ModuleMemory::room_after(uint16_t segment) const {
  // The room counts from the block's own start, so resize reports a whole size in *largest, not
  // the growth: a block at 0x2000 with the next at 0x2300 has 0x300.
  auto next = blocks_.upper_bound(segment);
  return (next == blocks_.end() ? end_ : next->first) - uint32_t{segment};
}

bool ModuleMemory::resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
  auto it = blocks_.find(segment);
  if (it == blocks_.end()) {
    *largest = 0;
    return false;
  }
  uint32_t room = room_after(segment);
  if (paragraphs > room) {
    *largest = static_cast<uint16_t>(room);
    return false;
  }
  it->second = paragraphs;
  return true;
}

}  // namespace penplot
