/*
 * Reads size entries straight from the module image by offset, without a stored count. Counting
 * and fetching share read_entry, so both refuse the same entries.
 */
#include "install/size_table.h"

#include <cstring>

#include "install/driver_memory.h"

namespace install {

namespace {

// The entry at position k when it and its name are sound; false otherwise.
bool read_entry(unsigned k, st& entry) {
  unsigned table = dd().sizetab();
  if (table == 0) return false;
  // Entries are 10 bytes: with table 100, k 2 starts at 120, x at 122, y at 126.
  unsigned at = table + k * ST_SIZE;
  if (!in_image(at, ST_SIZE)) return false;
  entry.str = get_word(driver + at);
  entry.x = get_float(driver + at + 2);
  entry.y = get_float(driver + at + 6);
  if (entry.str == 0 || entry.str >= drvlen) return false;
  return std::memchr(driver + entry.str, 0, drvlen - entry.str) != nullptr;
}

}  // namespace

int sizetab_count() {
  int n = 0;
  st entry;
  while (read_entry(static_cast<unsigned>(n), entry)) ++n;
  return n;
}

st sizetab_entry(int k) {
  st entry{0, 0.0f, 0.0f};
  // read_entry may have filled entry before failing, so zeros are returned afresh.
  if (k < 0 || !read_entry(static_cast<unsigned>(k), entry)) return {0, 0.0f, 0.0f};
  return entry;
}

const char* st_name(const st& entry) {
  if (entry.str == 0 || entry.str >= drvlen ||
      std::memchr(driver + entry.str, 0, drvlen - entry.str) == nullptr)
    return "";
  return reinterpret_cast<const char*>(driver + entry.str);
}

}  // namespace install
