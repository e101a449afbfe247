// The loaded module's table of plot sizes, read through its offsets with every
// one of them checked against the image.
#pragma once
#include <cstdint>

namespace install {

// One entry as the module holds it: the module offset of its name and the
// size in inches.
struct st {
  uint16_t str;
  float x;
  float y;
};
constexpr unsigned ST_SIZE = 10;

// The number of entries before the end mark; 0 without a size table. An entry
// that does not lie wholly inside the image, or whose name does not lie inside
// it with its NUL, ends the table as the end mark does: the size screens then
// offer only the sound entries before it.
int sizetab_count();

// Entry k, from 0, of the sizetab_count() entries.
st sizetab_entry(int k);

// The name of an entry that sizetab_entry gave: a NUL-terminated text inside the image.
const char* st_name(const st& entry);

}  // namespace install
