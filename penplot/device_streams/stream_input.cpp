#include "penplot/device_streams/stream_input.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "penplot/device_streams/escp_page.h"
#include "penplot/device_streams/hpgl_plot.h"
#include "penplot/device_streams/pcl_page.h"
#include "penplot/lettering/ascii_case.h"
#include "penplot/page/page_setup.h"
#include "penplot/plot_file/file_problem.h"
#include "penplot/plot_file/plot_file_format.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "platform/pc/dos_file_reader.h"

namespace penplot {

namespace {

bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// A line of corvid's plot file: one of its commands and a blank, the moves'
// numbers and the pen's without HP-GL's commas and ';', a text or a name in
// quotes.
bool plot_file_line(std::string_view s) {
  if (s.size() < 4 || s[2] != ' ') return false;
  const std::string_view c = s.substr(0, 2), line = s.substr(0, s.find('\n'));
  if (c == "MA" || c == "PA") return line.find(',') == std::string_view::npos;
  if (c == "SP") return line.find_first_of(",;") == std::string_view::npos;
  return (c == "SS" || c == "PS") && line.find('"') != std::string_view::npos;
}

}  // namespace

bool stream_kind_named(std::string_view name, StreamKind* kind) {
  static const struct {
    const char* name;
    StreamKind kind;
  } kinds[] = {{"plot", StreamKind::PLOT_FILE},
               {"hpgl", StreamKind::HPGL},
               {"escp", StreamKind::ESCP},
               {"pcl", StreamKind::PCL}};
  for (const auto& k : kinds)
    if (ascii_lower(name) == k.name) {
      *kind = k.kind;
      return true;
    }
  return false;
}

StreamKind stream_kind_of(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\r' || s[i] == '\n' || s[i] == '\t' || s[i] == 0)) ++i;
  s = s.substr(i);
  if (s.size() >= 2 && s[0] == '\x1b') {
    const char c = s[1];
    if (c == 'E' || c == '%' || c == '&') return StreamKind::PCL;
    // A plotter's device control, ESC . and a printable character; ESC/P's
    // ESC . raster has a compression code of 0 to 2 there.
    if (c == '.' && s.size() >= 3 && s[2] >= 0x20) return StreamKind::HPGL;
    if (c == '*' && s.size() >= 3 && s[2] >= 0x60) return StreamKind::PCL;
    return StreamKind::ESCP;
  }
  if (plot_file_line(s)) return StreamKind::PLOT_FILE;
  // Two letters that begin no line of a plot file begin HP-GL's first
  // instruction, with or without its ';'.
  if (s.size() >= 2 && letter(s[0]) && letter(s[1])) return StreamKind::HPGL;
  // Raw printer data without a reset first.
  if (s.find("\x1b*") != std::string_view::npos || s.find("\x1b@") != std::string_view::npos) {
    const std::size_t k = s.find("\x1b*");
    return k != std::string_view::npos && k + 2 < s.size() && s[k + 2] >= 0x60 ? StreamKind::PCL : StreamKind::ESCP;
  }
  return StreamKind::PLOT_FILE;
}

bool read_stream_bytes(std::string_view bytes, StreamKind kind, const std::string& name, StreamDrawing* drawing,
                       std::string* error) {
  switch (kind) {
    case StreamKind::PLOT_FILE:
      return read_plot_bytes(bytes, name, &drawing->commands, error);
    case StreamKind::HPGL:
      hpgl_drawing(read_hpgl(bytes), drawing);
      return true;
    case StreamKind::ESCP:
      escp_drawing(read_escp(bytes, 0), drawing);
      return true;
    case StreamKind::PCL:
      pcl_drawing(read_pcl(bytes), drawing);
      return true;
  }
  return false;
}

bool read_drawing_file(const std::string& name, const std::string& from, StreamKind* kind, StreamDrawing* drawing,
                       std::string* error) {
  std::string bytes;
  if (name == "-") {
    char block[65536];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, stdin)) > 0) {
      bytes.append(block, got);
      if (bytes.size() > PLOT_MAX_BYTES) {
        *error = "-: larger than " + std::to_string(PLOT_MAX_BYTES) + " bytes";
        return false;
      }
    }
  } else if (!platform::dos_read_whole_file(name, PLOT_MAX_BYTES, &bytes)) {
    // Read in one piece of its size, not grown block by block.
    *error = name + ": " + file_problem(name, PLOT_MAX_BYTES);
    return false;
  }
  if (from.empty() || !stream_kind_named(from, kind)) *kind = stream_kind_of(bytes);
  return read_stream_bytes(bytes, *kind, name, drawing, error);
}

}  // namespace penplot

namespace penplot {

bool stream_page(const StreamDrawing& drawing, DeviceSettings* page) {
  if (!(drawing.page_width > 0 && drawing.page_height > 0)) return false;
  *page = DeviceSettings();
  // The page grown to hold what the stream draws past it, the pen's half
  // width too (a plot turned by RO against its PS, a frame on the page's
  // edge), so that nothing is scaled: at most moved by half a pen.
  const double half = (drawing.pen_width > 0 ? drawing.pen_width : PEN_WIDTH_MM / 25.4) / 2;
  double left = 0, bottom = 0, right = drawing.page_width, top = drawing.page_height;
  for (const PlotCommand& c : drawing.commands.list()) {
    if (c.command != PenCommand::MOVE && c.command != PenCommand::DRAW && c.command != PenCommand::TEXT) continue;
    const double reach = c.command == PenCommand::TEXT ? c.height() * static_cast<double>(c.text().size()) : 0;
    left = std::min(left, c.x - half);
    bottom = std::min(bottom, c.y - half);
    right = std::max(right, c.x + reach + half);
    top = std::max(top, c.y + reach + half);
  }
  page->xwid = right - left;
  page->ywid = top - bottom;
  return true;
}

void tell_skipped(const std::string& name, const StreamDrawing& drawing) {
  for (const std::string& command : drawing.skipped.names())
    std::fprintf(stderr, "penplot: %s: %s is not known; passed over\n", name.c_str(), command.c_str());
}

}  // namespace penplot
