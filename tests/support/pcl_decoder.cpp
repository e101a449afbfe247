#include "tests/support/pcl_decoder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace corvid_test {

namespace {

[[noreturn]] void fault(const std::string& what, size_t at) {
  throw std::runtime_error("PCL stream, byte " + std::to_string(at) + ": " + what);
}

constexpr char ESC = 0x1B;

}  // namespace

std::string unpack_mode2(const std::string& row) {
  std::string out;
  size_t i = 0;
  while (i < row.size()) {
    int n = static_cast<signed char>(row[i++]);
    if (n >= 0) {
      if (i + n + 1 > row.size()) throw std::runtime_error("mode 2: literal bytes past the row");
      out.append(row, i, n + 1);
      i += n + 1;
    } else if (n != -128) {
      if (i >= row.size()) throw std::runtime_error("mode 2: a repeat without its byte");
      out.append(static_cast<size_t>(1 - n), row[i++]);
    }
  }
  return out;
}

PclPage decode_pcl(const std::string& s) {
  PclPage page;
  int mode = 0;
  long row = 0;  // the next raster row on the page
  bool in_raster = false;
  size_t i = 0;
  while (i < s.size()) {
    size_t start = i;
    char c = s[i++];
    if (c == '\x0c') {
      page.form_feeds++;
      continue;
    }
    if (c != ESC) fault("text on a graphics page", start);
    if (i >= s.size()) fault("the stream ends after ESC", start);
    char p = s[i++];
    if (p == 'E') {
      if (start == 0) page.reset_first = true;
      if (i == s.size()) page.reset_last = true;
      mode = 0;
      in_raster = false;
      page.cursor = {};
      continue;
    }
    if (p == '%') {
      // ESC %#B enters HP-GL/2; its text runs to ESC %#A.
      char* end = nullptr;
      std::strtol(s.c_str() + i, &end, 10);
      i = static_cast<size_t>(end - s.c_str());
      if (i >= s.size() || s[i] != 'B') fault("ESC % that does not enter HP-GL/2", start);
      i++;
      size_t back = s.find("\x1b%0A", i);
      if (back == std::string::npos) back = s.find("\x1b%1A", i);
      if (back == std::string::npos) fault("HP-GL/2 mode never left", start);
      page.hpgl += s.substr(i, back - i);
      page.hpgl_entered++;
      page.hpgl_frame = page.frame_size;
      i = back + 4;
      continue;
    }
    if (p < 0x21 || p > 0x2F || i >= s.size()) fault("not a parameterized command", start);
    char group = s[i++];
    // One or more value-and-letter pairs; a lower-case letter goes on.
    for (;;) {
      size_t vstart = i;
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '+' || s[i] == '-' || s[i] == '.')) i++;
      if (i >= s.size()) fault("the stream ends inside a command", start);
      bool has_value = i > vstart;
      long value = has_value ? std::strtol(s.substr(vstart, i - vstart).c_str(), nullptr, 10) : 0;
      char t = s[i++];
      bool more = t >= 0x60 && t <= 0x7E;
      char letter = static_cast<char>(more ? t - 0x20 : t);
      if (letter < 0x40 || letter > 0x5E) fault("not a command letter", i - 1);
      std::string name{p, group, letter};
      if (name == "*tR") {
        page.resolution = static_cast<int>(value);
      } else if (name == "*rS") {
        page.raster_width = static_cast<int>(value);
      } else if (name == "*rU") {
        page.planes = static_cast<int>(value);
      } else if (name == "&lE") {
        page.top_margin = static_cast<int>(value);
      } else if (name == "&aH" || name == "&aV") {
        if (s[vstart] == '+' || s[vstart] == '-') fault("a relative move", start);
        (letter == 'H' ? page.cursor.h : page.cursor.v) = value;
      } else if (name == "*cX") {
        page.frame_size.h = value;
      } else if (name == "*cY") {
        page.frame_size.v = value;
      } else if (name == "*cT") {
        if (value != 0) fault("a picture frame anchored by another than the cursor", start);
        page.frame_at = page.cursor;
      } else if (name == "*rA") {
        page.raster_at = page.cursor;
        page.rasters_started++;
        in_raster = true;
      } else if (name == "*rB" || name == "*rC") {
        page.rasters_ended++;
        in_raster = false;
      } else if (name == "&lA") {
        page.paper = static_cast<int>(value);
      } else if (name == "*bM") {
        if (value != 0 && value != 2) fault("compression mode " + std::to_string(value), start);
        mode = static_cast<int>(value);
      } else if (name == "*bY") {
        if (!in_raster) fault("a row skip outside a raster graphic", start);
        row += value;
        page.rows_skipped += value;
      } else if (name == "*bW") {
        if (!in_raster) fault("a row outside a raster graphic", start);
        if (value < 0 || i + value > s.size()) fault("row data past the stream", start);
        std::string bytes = s.substr(i, value);
        i += value;
        if (mode == 2) bytes = unpack_mode2(bytes);
        if (std::find(page.modes.begin(), page.modes.end(), mode) == page.modes.end()) page.modes.push_back(mode);
        for (size_t b = 0; b < bytes.size(); b++)
          for (int bit = 0; bit < 8; bit++)
            if (static_cast<unsigned char>(bytes[b]) & (0x80 >> bit)) {
              int x = static_cast<int>(b * 8 + bit);
              if (page.raster_width >= 0 && x >= page.raster_width) fault("a dot past the raster width", start);
              page.raster.set(x, static_cast<int>(row));
            }
        row++;
        page.rows_sent++;
      } else {
        fault("unknown command ESC " + name, start);
      }
      if (!more) break;
    }
  }
  return page;
}

}  // namespace corvid_test
