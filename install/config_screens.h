// The printer/plotter screens: choosing the device, its output port, baud
// rate, pens and rotation, and the status box that heads the menu. Each works
// on the loaded module's parameter block and marks the configuration changed
// (FLAG_CHANGED) whenever it stores a value.
#pragma once

namespace install {

// The standard outputs by the first byte of drvdata's device field (0 to 5).
extern const char* const devstr[6];
// Baud rates by drvdata's baud index (0 to 7).
extern const int baudtab[8];

// The paged device list. Returns -1 for Esc, 1 when a device was chosen,
// loaded and its installation routine run.
int GetPP();
void GetPort();
void GetBaud();
void GetVel();
void GetRot();
// The "Current Configuration" box, printed from the cursor.
void ShowPP();

}  // namespace install
