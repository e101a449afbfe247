// The conventional memory the module image leaves free, handed out in
// paragraphs as DOS did through INT 21h 48h (allocate), 49h (free) and 4Ah
// (resize): blocks by segment, first fit, a failed request told the largest
// block there is.
#pragma once
#include <cstdint>
#include <map>

namespace penplot {

class ModuleMemory {
 public:
  // The free paragraphs from segment `first` up to, not including, `end`.
  ModuleMemory(uint16_t first, uint16_t end) : first_(first), end_(end) {}

  // The block's segment, or 0 with the largest free block in *largest.
  uint16_t allocate(uint16_t paragraphs, uint16_t* largest);
  bool free(uint16_t segment);
  // False when the segment is no block (*largest 0), or when the block
  // cannot grow that far in place (*largest what it could have).
  bool resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest);

  std::size_t blocks() const { return blocks_.size(); }
  // The paragraphs the blocks taken hold together.
  uint32_t paragraphs() const;
  // Where the highest block taken ends (the first free segment when none is).
  uint16_t high() const;

 private:
  // Where the block at `segment` could end at most: the next block or the end.
  uint32_t room_after(uint16_t segment) const;

  uint16_t first_, end_;
  std::map<uint16_t, uint16_t> blocks_;  // segment -> paragraphs
};

}  // namespace penplot
