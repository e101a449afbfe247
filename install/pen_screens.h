// Pen velocity and number of pens, and plot rotation. Both store into the
// loaded module's parameter block and mark the configuration changed
// (FLAG_CHANGED) whenever they store a value.
#pragma once

namespace install {

void GetVel();
void GetRot();

}  // namespace install
