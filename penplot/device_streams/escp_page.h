// ESC/P and ESC/P2, what dot-matrix and inkjet printers are sent, read into
// the dots and the characters they put on the paper: bit images (`ESC *` in
// every density, `ESC K/L/Y/Z`, `ESC ^`), raster graphics (`ESC .`), text
// at the pitch the stream chose, and the head's moves (line spacing, feeds,
// absolute and relative positions, form feeds). Pages lie one under the
// other. A command the reader does not know is passed over and named in
// `skipped`; a broken one (data cut short, a mode without a density) is
// told in `faults`, which the tests of our own modules hold empty.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "penplot/device_streams/stream_drawing.h"

namespace penplot {

// Head positions are counted in these parts of an inch, which every density
// and line spacing of the language divides.
constexpr long ESCP_X_UNITS = 3600;
constexpr long ESCP_Y_UNITS = 10800;

struct EscpDot {
  long x, y;          // the dot's top left from the page's, ESCP_X_UNITS and ESCP_Y_UNITS
  int width, height;  // the pitch of its columns and rows (a raster's run: its width), in the same units
};

struct EscpCharacter {
  char c;
  double x, baseline;  // inches from the page's top left
  double pitch;        // the cell's width
  double height;       // the capitals'
};

struct EscpPage {
  std::vector<EscpDot> dots;
  std::vector<EscpCharacter> characters;
  int pins = 9;                 // the printer read for: 9 or 24
  double page_length = 11;      // inches, ESC C or ESC ( C
  bool reset_first = false;     // the stream starts with `ESC @`
  bool form_feed_last = false;  // and ends with a form feed
  int form_feeds = 0;
  int line_feeds = 0;
  int bit_images = 0;                     // `ESC *` commands and their kin
  long columns_sent = 0;                  // their columns, all together
  uint64_t densities_seen = 0;            // bit m set for each `ESC *` mode m used
  std::size_t first_after_form_feed = 0;  // a byte that prints after a form feed, +1; 0 none
  CommandNames used;                      // every command met ("ESC *", "CR", ...), once, known or not
  CommandNames skipped;
  std::vector<std::string> faults;  // "at byte N: why"
};

// pins 9 or 24; 0 reads a stream that uses what only 24-pin printers know
// as theirs, any other as a 9-pin printer's.
EscpPage read_escp(std::string_view stream, int pins);

void escp_drawing(const EscpPage& page, StreamDrawing* drawing);

}  // namespace penplot
