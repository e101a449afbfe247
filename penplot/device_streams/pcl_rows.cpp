/*
 * Both decoders walk the packed bytes once, checking the bounds before each read, so that a row
 * cut short still yields what came before the cut.
 */
#include "penplot/device_streams/pcl_rows.h"

namespace penplot {

bool unpack_mode2(std::string_view row, std::string* out) {
  out->clear();
  std::size_t i = 0;
  while (i < row.size()) {
    const int n = static_cast<signed char>(row[i++]);
    if (n >= 0) {
      const std::size_t k = static_cast<std::size_t>(n) + 1;
      if (i + k > row.size()) {
        out->append(row.substr(i));
        return false;
      }
      out->append(row.substr(i, k));
      i += k;
    } else if (n != -128) {
      // A count of -2 puts the next byte 3 times; -128 takes neither branch and is passed over.
      if (i >= row.size()) return false;
      out->append(static_cast<std::size_t>(1 - n), row[i++]);
    }
  }
  return true;
}

// The seed is copied before *row changes, so it may be a view of *row itself.
void apply_delta_row(std::string_view seed, std::string_view data, std::string* row) {
  *row = std::string(seed);
  std::size_t at = 0, k = 0;
  while (k < data.size()) {
    const int command = static_cast<unsigned char>(data[k++]);
    const std::size_t count = static_cast<std::size_t>(command >> 5) + 1;
    std::size_t offset = static_cast<std::size_t>(command & 31);
    // 31 carries on into further bytes until one is below 255: 31, 255, 4 make 290.
    if (offset == 31) {
      int more = 255;
      while (more == 255 && k < data.size())
        offset += static_cast<std::size_t>(more = static_cast<unsigned char>(data[k++]));
    }
    // Counted from just after the last byte replaced, not from the row's start.
    at += offset;
    for (std::size_t r = 0; r < count && k < data.size(); ++r, ++at, ++k) {
      if (at >= 65536) return;
      // A row longer than its seed grows here, zeros filling any gap.
      if (row->size() <= at) row->resize(at + 1, '\0');
      (*row)[at] = data[k];
    }
  }
}

}  // namespace penplot
