// The paged list of the library's devices, from which one is chosen, loaded
// and its installation routine run.
#pragma once

namespace install {

// Returns -1 for Esc, 1 when a device was chosen, loaded and installed.
// Choosing marks the configuration loaded and changed.
int GetPP();

}  // namespace install
