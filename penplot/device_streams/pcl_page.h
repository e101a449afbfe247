// PCL 5 read into what a page printer puts on paper: raster graphics
// (`ESC *r`, `ESC *b` rows in compression modes 0 to 3 and `Y` skips, at
// the `ESC *t` resolution, where `ESC *p` and `ESC &a` put the cursor),
// rectangles `ESC *c` fills, text at the cursor, and the HP-GL/2 of
// `ESC %#B` ... `ESC %#A` in its picture frame; the page's size and
// orientation from `ESC &l`, pages one under the other. A command the
// reader does not know is passed over and named in `skipped`; a broken one
// is told in `faults`, which the tests of our own modules hold empty.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "penplot/device_streams/dot_runs.h"
#include "penplot/device_streams/stream_drawing.h"

namespace penplot {

// Positions are counted in these parts of an inch, which every resolution
// and unit of measure of PCL 5 divides.
constexpr long PCL_UNITS = 7200;

struct PclCharacter {
  char c;
  long x, baseline;  // PCL_UNITS from the logical page's top left
  long pitch;
};

// Where HP-GL/2 draws: its origin the frame's lower left, PCL_UNITS from the
// logical page's top left; a size of 0 is the default, the logical page's
// width and its length less an inch, half an inch under its top.
struct PclFrame {
  long x = 0, y = PCL_UNITS / 2;
  long width = 0, height = 0;
};

// A place or a size in decipoints (1/720 inch): across from the logical
// page's left, down from the top margin; -1 where the stream set none.
struct PclPlace {
  long h = -1, v = -1;
  bool operator==(const PclPlace&) const = default;
};

struct PclPage {
  std::vector<PageDot> raster;  // PCL_UNITS from the logical page's top left
  std::vector<PclCharacter> characters;
  bool reset_first = false;  // `ESC E` opens the stream
  bool reset_last = false;   // and closes it
  int form_feeds = 0;
  int pages = 1;                  // begun by form feeds and resets of a page with marks
  int resolution = -1;            // the last `ESC *t#R`
  int raster_width = -1;          // the last `ESC *r#S`
  int planes = -1;                // the last `ESC *r#U`
  int paper = -1;                 // the last `ESC &l#A`
  int orientation = 0;            // the last `ESC &l#O`
  int rasters_started = 0;        // `ESC *r#A`
  int rasters_ended = 0;          // `ESC *rB` or `ESC *rC`
  std::vector<int> modes;         // every compression mode a row was sent in, in order of first use
  std::vector<int> modes_chosen;  // every mode `ESC *b#M` chose, in order of first use
  long rows_sent = 0;             // `ESC *b#W` rows
  long rows_skipped = 0;          // rows `ESC *b#Y` moved over
  long raster_top = -1;           // PCL_UNITS: where the first raster graphic began
  int top_margin = -1;            // the last `ESC &l#E`, in lines
  PclPlace raster_at;             // the cursor where the last raster graphic began
  PclPlace frame_size;            // the picture frame: `ESC *c#X`, `ESC *c#Y`
  PclPlace frame_at;              // its anchor, the cursor at `ESC *c0T`
  PclPlace hpgl_frame;            // the picture frame HP-GL/2 was last entered in
  int relative_moves = 0;         // cursor moves by a signed value
  std::string hpgl;               // all HP-GL/2 mode received, between `ESC %#B` and `ESC %#A`
  int hpgl_entered = 0;
  std::vector<std::string> hpgl_by_page;        // the same, each page's apart
  std::vector<PclFrame> frame_by_page;          // the picture frame each page's HP-GL/2 drew in
  double paper_width = 8.5, paper_height = 11;  // inches, as the page is turned
  CommandNames used;                            // every command met ("*bW", "E", "%B", ...), once, known or not
  CommandNames skipped;
  std::vector<std::string> faults;  // "at byte N: why"
};

PclPage read_pcl(std::string_view stream);

void pcl_drawing(const PclPage& page, StreamDrawing* drawing);

// Mode 2 (PackBits) unpacked; false when a count runs past the data, the
// bytes it had unpacked in *out.
bool unpack_mode2(std::string_view row, std::string* out);

}  // namespace penplot
