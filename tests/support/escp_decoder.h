// Reads what a dot-matrix printer is sent, ESC/P bit-image graphics, back to
// the dots it would print, by penplot's own reader, so a test can see the
// page a module made. Only the commands a graphics page needs are taken;
// anything else is a fault (std::runtime_error), as is a dot that falls
// between the rows or columns of the resolution asked for.
#pragma once
#include <cstdint>
#include <string>

#include "tests/support/dot_bitmap.h"

namespace corvid_test {

struct EscpPrinter {
  int pins;  // 9: `ESC 3` counts 1/216 inch; 24: 1/180 inch
  int xdpi;  // the resolution the dots are read back at
  int ydpi;
};

struct EscpPage {
  DotBitmap dots;
  bool reset_first = false;     // the stream starts with `ESC @`
  bool form_feed_last = false;  // and ends with a form feed
  int form_feeds = 0;
  int line_feeds = 0;
  int bit_images = 0;       // `ESC *` commands
  long columns_sent = 0;    // their columns, all together
  uint64_t densities_seen = 0;  // bit m set for each `ESC *` mode m used
};

EscpPage decode_escp(const std::string& stream, const EscpPrinter& printer);

}  // namespace corvid_test
