// The banner printed at the top of every screen: a box 42 columns wide,
// indented by 18, in code page 437. Its version line is rewritten in place
// when a new-format library is read.
#pragma once

namespace install {

constexpr int BANNER_INDENT = 18;
constexpr int BANNER_WIDTH = 42;
// Four lines of indent, box and CR LF, one more LF, and the NUL.
constexpr int BANNER_SIZE = 4 * (BANNER_INDENT + BANNER_WIDTH + 2) + 1 + 1;

extern char cpr[BANNER_SIZE];

// The banner as the program starts; a second library read starts from it.
extern const char cpr_initial[BANNER_SIZE];

}  // namespace install
