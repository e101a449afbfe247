// Reads a PCL 5 stream back to the page, by penplot's own reader: raster
// graphics (compression modes 0 and 2, `ESC *b#Y` skips) to dots, and what
// HP-GL/2 mode received as its own text. Only the commands a graphics page
// needs are taken; anything else is a fault (std::runtime_error naming the
// command).
#pragma once
#include <string>
#include <vector>

#include "tests/support/dot_bitmap.h"

namespace corvid_test {

// A place on the logical page in decipoints (1/720 inch) from its left and
// from the top margin; -1 where the stream never set it.
struct PclPlace {
  long h = -1, v = -1;
  bool operator==(const PclPlace&) const = default;
};

struct PclPage {
  DotBitmap raster;          // the rows of every raster graphic, one under the other
  bool reset_first = false;  // `ESC E` opens the stream
  bool reset_last = false;   // and closes it
  int form_feeds = 0;
  int resolution = -1;       // the last `ESC *t#R`
  int raster_width = -1;     // the last `ESC *r#S`
  int planes = -1;           // the last `ESC *r#U`
  int paper = -1;            // the last `ESC &l#A`
  int rasters_started = 0;   // `ESC *r#A`
  int rasters_ended = 0;     // `ESC *rB` or `ESC *rC`
  std::vector<int> modes;    // every compression mode a row was sent in, in order of first use
  long rows_sent = 0;        // `ESC *b#W` rows
  long rows_skipped = 0;     // rows `ESC *b#Y` moved over
  std::string hpgl;          // all HP-GL/2 mode received, between `ESC %#B` and `ESC %#A`
  int hpgl_entered = 0;
  int top_margin = -1;       // the last `ESC &l#E`, in lines
  PclPlace cursor;           // set by `ESC &a#H`, `ESC &a#V` (`ESC E` forgets it)
  PclPlace raster_at;        // the cursor where the last raster graphic began
  PclPlace frame_size;       // the picture frame: `ESC *c#X`, `ESC *c#Y`
  PclPlace frame_at;         // its anchor, the cursor at `ESC *c0T`
  PclPlace hpgl_frame;       // the picture frame HP-GL/2 was last entered in
};

PclPage decode_pcl(const std::string& stream);

// Mode 2 (PackBits) unpacked; a count running past the data is a fault.
std::string unpack_mode2(const std::string& row);

}  // namespace corvid_test
