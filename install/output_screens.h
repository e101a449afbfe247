// Where the plotting program sends its output, and at what baud rate. Both
// store into the loaded module's parameter block and mark the configuration
// changed (FLAG_CHANGED) whenever they store a value.
#pragma once

namespace install {

// The standard outputs by the first byte of drvdata's device field (0 to 5).
extern const char* const devstr[6];
// Baud rates by drvdata's baud index (0 to 7).
extern const int baudtab[8];

void GetPort();
void GetBaud();

}  // namespace install
