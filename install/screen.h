// The screen routines of the console: clearing, the cursor of display page
// 0, and the attribute the screen is cleared with.
#pragma once

namespace install {

// The attribute cls fills the screen with (light grey on black).
extern int att;

// Blanks the whole screen with att; the cursor stays where it is.
void cls();
// Stores the cursor's row and column (either may be nullptr); returns the row.
int getrc(int* row, int* col);
void locate(int row, int col);
void setatt(int attribute);

}  // namespace install
