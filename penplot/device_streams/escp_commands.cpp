#include "penplot/device_streams/escp_commands.h"

namespace penplot {

// Columns per inch of each `ESC *` mode, and its dots a column; 0: none.
EscpDensity escp_density(int mode) {
  switch (mode) {
    case 0:
      return {60, 8};
    case 1:
    case 2:
      return {120, 8};
    case 3:
      return {240, 8};
    case 4:
      return {80, 8};
    case 5:
      return {72, 8};
    case 6:
      return {90, 8};
    case 7:
      return {144, 8};
    case 32:
      return {60, 24};
    case 33:
      return {120, 24};
    case 38:
      return {90, 24};
    case 39:
      return {180, 24};
    case 40:
      return {360, 24};
    default:
      return {0, 0};
  }
}

// The bytes of parameters after ESC and each command that takes a fixed
// number and is not drawn: fonts, margins, tabs and the like.
int escp_fixed_parameters(int c) {
  switch (c) {
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
    case '<':
    case '=':
    case '>':
    case '#':
    case 'E':
    case 'F':
    case 'G':
    case 'H':
    case 'M':
    case 'O':
    case 'P':
    case 'T':
    case 'g':
    case 0x0F:
    case 0x0E:
    case 'o':
      return 0;
    case '-':
    case 'S':
    case 'U':
    case 'W':
    case 'w':
    case 'x':
    case 'k':
    case 't':
    case 'R':
    case '%':
    case '!':
    case 'Q':
    case 'l':
    case 'N':
    case 'p':
    case 'q':
    case 'r':
    case 'I':
    case 'i':
    case 's':
    case 'a':
    case 0x19:
    case ' ':
    case 'm':
    case '/':
    case 'c':
    case 'h':
    case 'X':
      return 1;
    case 'e':
    case 'f':
      return 2;
    case ':':
      return 3;
    default:
      return -1;
  }
}

}  // namespace penplot
