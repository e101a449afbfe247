// penplot's own PCL reader, held to what a graphics page holds: raster
// graphics in modes 0 and 2, the paper, resets and HP-GL/2, nothing else.
#include "tests/support/pcl_decoder.h"

#include <algorithm>
#include <stdexcept>

#include "penplot/device_streams/pcl_page.h"

namespace corvid_test {

namespace {

[[noreturn]] void fault(const std::string& what) { throw std::runtime_error("PCL stream, " + what); }

}  // namespace

// The reader's unpacker answers false for a count that runs past the row; that becomes an
// exception here, so a caller never gets a half-unpacked row.
std::string unpack_mode2(const std::string& row) {
  std::string out;
  if (!penplot::unpack_mode2(row, &out)) throw std::runtime_error("mode 2: a count past the row");
  return out;
}

PclPage decode_pcl(const std::string& s) {
  const penplot::PclPage read = penplot::read_pcl(s);
  static const char* const graphics[] = {"E",   "%",   "*",   "&",   "*tR", "*rS", "*rU", "*rA", "*rB", "*rC", "&lA",
                                         "*bM", "*bY", "*bW", "&lE", "&aH", "&aV", "*cX", "*cY", "*cT"};
  // Names are checked first, so a stream with an unknown command is reported by that name even
  // when the reader also listed faults.
  for (const std::string& name : read.used.names())
    if (std::find(std::begin(graphics), std::end(graphics), name) == std::end(graphics))
      fault("unknown command ESC " + name);
  // This looks at the modes chosen, a separate list from the modes handed to the page below, so
  // choosing another mode is enough to fail the stream.
  for (int mode : read.modes_chosen)
    if (mode != 0 && mode != 2) fault("compression mode " + std::to_string(mode));
  if (!read.characters.empty()) fault("text on a graphics page");
  if (read.relative_moves > 0) fault("a relative move");
  if (!read.skipped.names().empty()) fault("unknown command " + read.skipped.names()[0]);
  if (!read.faults.empty()) fault(read.faults[0]);
  PclPage page;
  // One dot's size in the reader's units, taken at 75 dpi when the stream set no resolution. If an
  // inch had 7200 units, 300 dpi would make a dot of 24.
  const long dot = penplot::PCL_UNITS / std::max(1, read.resolution > 0 ? read.resolution : 75);
  // Each run is a stretch of ink on one row, stepped through a dot at a time: with dots of 24
  // units, a run at x = 48 of width 72 sets columns 2, 3 and 4. Rows count from the top of the
  // raster, so the bitmap does not show where on the paper it stood; raster_at tells that.
  for (const penplot::PageDot& run : read.raster)
    for (long x = run.x; x < run.x + run.width; x += dot)
      page.raster.set(static_cast<int>(x / dot), static_cast<int>((run.y - read.raster_top) / dot));
  page.reset_first = read.reset_first;
  page.reset_last = read.reset_last;
  page.form_feeds = read.form_feeds;
  page.resolution = read.resolution;
  page.raster_width = read.raster_width;
  page.planes = read.planes;
  page.paper = read.paper;
  page.rasters_started = read.rasters_started;
  page.rasters_ended = read.rasters_ended;
  page.modes = read.modes;
  page.rows_sent = read.rows_sent;
  page.rows_skipped = read.rows_skipped;
  page.hpgl = read.hpgl;
  page.hpgl_entered = read.hpgl_entered;
  page.top_margin = read.top_margin;
  auto place = [](penplot::PclPlace p) { return PclPlace{p.h, p.v}; };
  page.raster_at = place(read.raster_at);
  page.frame_size = place(read.frame_size);
  page.frame_at = place(read.frame_at);
  page.hpgl_frame = place(read.hpgl_frame);
  return page;
}

}  // namespace corvid_test
