// HP-GL and HP-GL/2 text cut into instructions: a two-letter mnemonic, upper
// or lower case, and its parameters up to the ';' or the next mnemonic.
// Numbers follow one another through commas, blanks or their own signs;
// a quoted string among them is its instruction's text. Some instructions
// carry text instead: LB its label up to the terminator DT set, DT that
// terminator, SM its symbol, PE its encoded polyline up to ';'; CO its
// quoted comment. A device-control sequence (ESC . and a letter) is passed
// over as an instruction of its own, named "ESC .x".
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace penplot {

// HP-GL/2's bound for a coordinate, and ours for every number read.
constexpr double HPGL_NUMBER_LIMIT = 1073741823.0;

struct HpglInstruction {
  std::string name;  // "PD", "LB", ... in capitals
  std::vector<double> numbers;
  std::string text;            // LB's label, DT's terminator, PE's body
  std::size_t at = 0;          // the mnemonic's byte in the text
  bool bad_parameter = false;  // something that reads as no number
  bool ended = false;          // by its ';', or a label by its terminator
};

class HpglScanner {
 public:
  explicit HpglScanner(std::string_view text) : s_(text) {}
  // The next instruction into *out; false at the text's end.
  bool next(HpglInstruction* out);
  // LB's labels end at c from now on (DT).
  void set_label_terminator(char c) { terminator_ = c; }
  // The first byte that stood outside every instruction (not a blank, a
  // line end, a form feed or a separator), +1; 0 when none did.
  std::size_t first_stray() const { return first_stray_; }

 private:
  void read_numbers(HpglInstruction* out);
  bool number(double* value);

  std::string_view s_;
  std::size_t pos_ = 0;
  char terminator_ = '\x03';
  std::size_t first_stray_ = 0;
};

}  // namespace penplot
