#include "tests/support/escp_decoder.h"

#include <stdexcept>

namespace corvid_test {

namespace {

// Head positions are kept in 1/1080 inch vertically (a multiple of 216, 180
// and 360) and 1/720 inch across (of every density below).
constexpr int V_UNITS = 1080;
constexpr int H_UNITS = 720;

// Columns per inch of each `ESC *` mode; 0: not a mode.
int density(int mode) {
  switch (mode) {
    case 0: case 32: return 60;
    case 1: case 2: case 33: return 120;
    case 3: return 240;
    case 4: return 80;
    case 6: case 38: return 90;
    case 39: return 180;
    case 40: return 360;
    default: return 0;
  }
}

[[noreturn]] void fault(const std::string& what, size_t at) {
  throw std::runtime_error("ESC/P stream, byte " + std::to_string(at) + ": " + what);
}

}  // namespace

EscpPage decode_escp(const std::string& s, const EscpPrinter& printer) {
  if (printer.pins != 9 && printer.pins != 24) throw std::invalid_argument("a printer of 9 or 24 pins");
  const int spacing_unit = printer.pins == 9 ? V_UNITS / 216 : V_UNITS / 180;
  EscpPage page;
  long v = 0, h = 0;  // head position
  long spacing = V_UNITS / 6;
  size_t i = 0;
  auto byte = [&](size_t at) -> int {
    if (at >= s.size()) fault("the stream ends inside a command", at);
    return static_cast<unsigned char>(s[at]);
  };
  while (i < s.size()) {
    size_t start = i;
    int c = byte(i++);
    if (page.form_feeds > 0 && c != 0x0C) fault("printing after the form feed", start);
    if (c == 0x0D) {
      h = 0;
    } else if (c == 0x0A) {
      v += spacing;
      page.line_feeds++;
    } else if (c == 0x0C) {
      page.form_feeds++;
    } else if (c == 0x1B) {
      int cmd = byte(i++);
      if (cmd == '@') {
        if (start == 0) page.reset_first = true;
        spacing = V_UNITS / 6;
      } else if (cmd == '3') {
        spacing = static_cast<long>(byte(i++)) * spacing_unit;
      } else if (cmd == '+') {
        if (printer.pins != 24) fault("ESC + is a 24-pin command", start);
        spacing = static_cast<long>(byte(i++)) * (V_UNITS / 360);
      } else if (cmd == 'J') {
        v += static_cast<long>(byte(i++)) * spacing_unit;
      } else if (cmd == '*') {
        int mode = byte(i++);
        int dpi = density(mode);
        if (dpi == 0) fault("ESC * mode " + std::to_string(mode), start);
        int pins = mode >= 32 ? 24 : 8;
        if (pins == 24 && printer.pins != 24) fault("a 24-dot mode on a 9-pin printer", start);
        long n = byte(i) + 256L * byte(i + 1);
        i += 2;
        int bytes = pins / 8;
        if (i + n * bytes > s.size()) fault("the stream ends inside a bit image", start);
        int pitch = V_UNITS / (pins == 8 ? 72 : 180);
        page.bit_images++;
        page.columns_sent += n;
        page.densities_seen |= uint64_t{1} << mode;
        for (long col = 0; col < n; col++, h += H_UNITS / dpi) {
          long hx = h * printer.xdpi;
          for (int pin = 0; pin < pins; pin++) {
            int b = static_cast<unsigned char>(s[i + col * bytes + pin / 8]);
            if (!(b & (0x80 >> (pin % 8)))) continue;
            long vy = (v + static_cast<long>(pin) * pitch) * printer.ydpi;
            if (hx % H_UNITS != 0) fault("a column between the dots of the resolution", start);
            if (vy % V_UNITS != 0) fault("a pin between the rows of the resolution", start);
            page.dots.set(static_cast<int>(hx / H_UNITS), static_cast<int>(vy / V_UNITS));
          }
        }
        i += n * bytes;
      } else {
        fault("unknown command ESC " + std::to_string(cmd), start);
      }
    } else {
      fault("text " + std::to_string(c) + " on a graphics page", start);
    }
  }
  page.form_feed_last = !s.empty() && s.back() == '\x0c';
  return page;
}

}  // namespace corvid_test
