// penplot's own ESC/P reader, held to what a graphics page holds: the
// commands of bit images and paper feeds, every dot on the grid of the
// resolution asked for.
#include "tests/support/escp_decoder.h"

#include <algorithm>
#include <stdexcept>

#include "penplot/device_streams/escp_page.h"

namespace corvid_test {

namespace {

[[noreturn]] void fault(const std::string& what) { throw std::runtime_error("ESC/P stream, " + what); }

}  // namespace

EscpPage decode_escp(const std::string& s, const EscpPrinter& printer) {
  if (printer.pins != 9 && printer.pins != 24) throw std::invalid_argument("a printer of 9 or 24 pins");
  const penplot::EscpPage read = penplot::read_escp(s, printer.pins);
  // The checks run from the general to the particular and the first that fails throws, so a stream
  // with several things wrong is reported by its unknown command before anything the reader itself
  // listed in faults.
  static const char* const graphics[] = {"ESC", "ESC @", "ESC 3", "ESC +", "ESC J", "ESC *", "CR", "LF", "FF"};
  for (const std::string& name : read.used.names())
    if (std::find(std::begin(graphics), std::end(graphics), name) == std::end(graphics))
      fault("unknown command " + name);
  const auto& used = read.used.names();
  if (printer.pins != 24 && std::find(used.begin(), used.end(), "ESC +") != used.end())
    fault("ESC + is a 24-pin command");
  // Bit m stands for mode m, so the shift drops modes 0 to 31 and leaves something only for mode
  // 32 and up: mode 33 leaves 2, mode 3 leaves 0.
  if (printer.pins != 24 && (read.densities_seen >> 32) != 0) fault("a 24-dot mode on a 9-pin printer");
  if (!read.characters.empty()) fault("text on a graphics page");
  if (!read.faults.empty()) fault(read.faults[0]);
  // The reader's number is one more than the byte's offset, which keeps 0 free to mean none; 1 is
  // reported as byte 0.
  if (read.first_after_form_feed > 0)
    fault("byte " + std::to_string(read.first_after_form_feed - 1) + ": printing after the form feed");
  EscpPage page;
  for (const penplot::EscpDot& d : read.dots) {
    // Multiplying before dividing keeps the remainder exact, so a dot off the grid is refused
    // instead of rounded. If an inch had 720 units, x = 6 at 120 dpi would give 720, column 1,
    // while x = 7 would give 840 and a fault.
    const long hx = d.x * printer.xdpi, vy = d.y * printer.ydpi;
    if (hx % penplot::ESCP_X_UNITS != 0) fault("a column between the dots of the resolution");
    if (vy % penplot::ESCP_Y_UNITS != 0) fault("a pin between the rows of the resolution");
    page.dots.set(static_cast<int>(hx / penplot::ESCP_X_UNITS), static_cast<int>(vy / penplot::ESCP_Y_UNITS));
  }
  page.reset_first = read.reset_first;
  page.form_feed_last = read.form_feed_last;
  page.form_feeds = read.form_feeds;
  page.line_feeds = read.line_feeds;
  page.bit_images = read.bit_images;
  page.columns_sent = read.columns_sent;
  page.densities_seen = read.densities_seen;
  return page;
}

}  // namespace corvid_test
