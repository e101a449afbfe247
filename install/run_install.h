// Running the installation routine of the loaded module.
#pragma once

namespace install {

// Runs the installation routine of sub-driver `subdrv` in the emulator and
// returns -1 when it returned -1, otherwise 1. A module with an installation
// part is saved without it from now on (driversize := install).
// A routine that cannot be run as it should counts as having returned -1:
// one that faults, halts, uses port I/O or a service the console does not
// offer, or runs past its instruction budget; and so does a module whose
// installation table or routine offset lies outside the image, where nothing
// is run. An `install` offset past the image's end leaves driversize alone,
// so that a save never reaches past the bytes that were loaded.
int RunInstall(int subdrv);

}  // namespace install
