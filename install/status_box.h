// The "Current Configuration" box that heads the printer/plotter menu.
#pragma once

namespace install {

// Printed from the cursor, each value cut to its field.
void ShowPP();

}  // namespace install
