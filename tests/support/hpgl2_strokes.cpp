// penplot's own HP-GL reader, held to what the printer modules send: their
// five pen commands and PW, whole coordinates, nothing outside a command.
#include "tests/support/hpgl2_strokes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "penplot/device_streams/hpgl_plot.h"

namespace corvid_test {

namespace {

[[noreturn]] void fault(const std::string& what) { throw std::runtime_error("HP-GL/2, " + what); }

}  // namespace

Hpgl2Drawing decode_hpgl2(const std::string& s) {
  const penplot::HpglPlot read = penplot::read_hpgl(s);
  static const char* const sent[] = {"IN", "SP", "PW", "PA", "PR", "PU", "PD"};
  for (std::size_t i = 0; i < read.commands.size(); ++i)
    if (std::find(std::begin(sent), std::end(sent), read.commands[i]) == std::end(sent))
      fault("byte " + std::to_string(read.command_bytes[i]) + ": unknown command " + read.commands[i]);
  if (!read.faults.empty()) fault(read.faults[0]);
  Hpgl2Drawing d;
  d.mnemonics = read.commands;
  d.pen_width_mm = read.pen_width_mm;
  d.pen = read.pen;
  for (const penplot::HpglStroke& stroke : read.strokes) {
    for (const penplot::HpglPoint& p : stroke.points)
      if (p.x != std::floor(p.x) || p.y != std::floor(p.y)) fault("a coordinate that is not whole");
    // Pen 0 holds no pen: what it "draws" is no stroke.
    if (stroke.pen == 0) continue;
    for (std::size_t k = 0; k + 1 < stroke.points.size(); ++k) {
      const penplot::HpglPoint a = stroke.points[k], b = stroke.points[k + 1];
      d.strokes.push_back(
          {static_cast<long>(a.x), static_cast<long>(a.y), static_cast<long>(b.x), static_cast<long>(b.y)});
    }
  }
  return d;
}

}  // namespace corvid_test
