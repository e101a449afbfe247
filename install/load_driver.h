// Reading a chosen device's module from the library into the module buffer.
#pragma once

namespace install {

// Reads the module of device entry `index` of the device list into `driver`
// (driversize := its length) and stores the entry's sub-driver number in
// `subdrv`. Returns 1 when the whole module was read and carries the "DR"
// signature, otherwise 0; an index outside the list reads nothing and gives
// 0 with sub-driver 0. The library that does not open again: fatal.
int LoadDriver(int index, int& subdrv);

// LoadDriver without the signature's test: true when the whole module was
// read, signed or not. The device list needs the difference, since only a
// module read whole may have its installation routine run.
bool ReadDriver(int index, int& subdrv);

}  // namespace install
