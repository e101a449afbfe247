// The HP-GL/2 a page printer is sent inside PCL (its `ESC %0B` mode) read
// back by penplot's reader to the strokes a pen would draw, in plotter
// units, one stroke a pen move, for the printer tests (hpgl_reader.h reads
// what the pen plotters are sent). The commands a printer module draws with
// are taken; any other mnemonic, or a number where none fits, is a fault
// (std::runtime_error).
#pragma once
#include <string>
#include <vector>

namespace corvid_test {

struct Hpgl2Stroke {
  long x1, y1, x2, y2;
  bool operator==(const Hpgl2Stroke&) const = default;
};

struct Hpgl2Drawing {
  std::vector<Hpgl2Stroke> strokes;  // drawn with a pen down and selected
  std::vector<std::string> mnemonics;  // every command, in order
  double pen_width_mm = -1;            // the last `PW`; -1 none
  int pen = 0;                         // the pen selected at the end
};

Hpgl2Drawing decode_hpgl2(const std::string& commands);

}  // namespace corvid_test
