// penplot's own HP-GL reader, held to what the vector modules send: only
// their commands, upper case, each with its ';', a form feed only at the end.
#include "tests/support/hpgl_reader.h"

#include <algorithm>

#include "penplot/device_streams/hpgl_plot.h"

namespace corvid_test {

namespace {

bool sent_by_vector_modules(const std::string& name) {
  static const char* const names[] = {"IN", "SP", "VS", "PU", "PD", "PA", "DI", "SI", "LB"};
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Every instruction on a line of its own: the text, but for a closing form
// feed, is lines ending in CR LF, each beginning with one instruction.
bool one_a_line(std::string_view text, const penplot::HpglPlot& read) {
  if (!text.empty() && text.back() == '\f') text.remove_suffix(1);
  if (read.command_bytes.empty()) return false;
  std::size_t line = 0, k = 0;
  while (line < text.size()) {
    const std::size_t end = text.find("\r\n", line);
    if (end == std::string_view::npos) return false;
    if (k >= read.command_bytes.size() || read.command_bytes[k] != line) return false;
    ++k;
    line = end + 2;
  }
  return k == read.command_bytes.size();
}

}  // namespace

bool read_hpgl(std::string_view text, HpglPlot* plot, std::string* error) {
  *plot = HpglPlot();
  const penplot::HpglPlot read = penplot::read_hpgl(text);
  const std::size_t feed = text.find('\f');
  if (feed != std::string_view::npos && feed + 1 != text.size()) {
    *error = "at byte " + std::to_string(feed) + ": a form feed before the end";
    return false;
  }
  for (std::size_t i = 0; i < read.commands.size(); ++i) {
    const std::size_t at = read.command_bytes[i];
    if (text[at] < 'A' || text[at] > 'Z' || at + 1 >= text.size() || text[at + 1] < 'A' || text[at + 1] > 'Z') {
      *error = "at byte " + std::to_string(at) + ": not a command";
      return false;
    }
    if (!sent_by_vector_modules(read.commands[i])) {
      *error = "at byte " + std::to_string(at) + ": a command the vector modules do not send: " + read.commands[i];
      return false;
    }
  }
  if (!read.faults.empty()) {
    *error = read.faults[0];
    return false;
  }
  for (const penplot::HpglStroke& s : read.strokes) {
    HpglStroke stroke;
    stroke.pen = s.pen;
    for (const penplot::HpglPoint& p : s.points) stroke.points.push_back({p.x, p.y});
    plot->strokes.push_back(stroke);
  }
  for (const penplot::HpglLabel& l : read.labels)
    plot->labels.push_back({l.pen, {l.at.x, l.at.y}, l.text, l.run, l.rise, l.width, l.height});
  plot->commands = read.commands;
  plot->velocity = read.velocity;
  plot->pen = read.pen;
  plot->pen_down = read.pen_down;
  plot->ends_with_newlines = one_a_line(text, read);
  plot->ends_with_form_feed = !text.empty() && text.back() == '\f';
  return true;
}

}  // namespace corvid_test
