// HP-GL/2 read back to the strokes a pen would draw, in plotter units, for
// the tests of modules that send vector commands (a page printer's HP-GL/2
// mode among them). The commands a module draws with are known; any other
// mnemonic, or a number where none fits, is a fault (std::runtime_error).
#pragma once
#include <string>
#include <vector>

namespace corvid_test {

struct HpglStroke {
  long x1, y1, x2, y2;
  bool operator==(const HpglStroke&) const = default;
};

struct HpglDrawing {
  std::vector<HpglStroke> strokes;  // drawn with a pen down and selected
  std::vector<std::string> mnemonics;  // every command, in order
  double pen_width_mm = -1;            // the last `PW`; -1 none
  int pen = 0;                         // the pen selected at the end
};

HpglDrawing decode_hpgl2(const std::string& commands);

}  // namespace corvid_test
