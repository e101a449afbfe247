// PE's encoded polyline: flags and numbers of base-64 digits (base 32 after
// the '7' flag), least significant first, the last digit of a number from
// the upper range, its lowest bit the sign.
#pragma once
#include <string_view>
#include <vector>

namespace penplot {

struct PeStep {
  enum Kind { PEN, MOVE, DRAW } kind;
  bool absolute = false;  // MOVE, DRAW: x, y absolute, else relative
  double x = 0, y = 0;    // PEN: x the pen
};

// The steps of a PE body (what follows "PE" up to its ';'). Bytes outside
// the encoding are passed over, as a number cut short at the end; *faults
// counts them.
std::vector<PeStep> decode_pe(std::string_view body, int* faults);

}  // namespace penplot
