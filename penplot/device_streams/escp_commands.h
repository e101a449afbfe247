// ESC/P's tables: the density and the dots a column of each `ESC *` mode,
// and how many bytes of parameters follow each command that is not drawn.
#pragma once

namespace penplot {

struct EscpDensity {
  int dpi;   // columns an inch; 0: no mode
  int pins;  // dots a column: 8 or 24
};

EscpDensity escp_density(int mode);

// The parameter bytes after ESC and c, for the commands that take a fixed
// number and set what the picture does not show (fonts, margins, ...); -1
// for any other.
int escp_fixed_parameters(int c);

}  // namespace penplot
