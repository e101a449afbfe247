// A serial line set up as the configured device expects it: the block's
// baud, 8 data bits, no parity, 1 stop bit, raw bytes, and the flow control
// the port's target names.
#pragma once
#include <termios.h>

#include "penplot/device/port_map.h"

namespace penplot {

// The block's baud index 0 to 7 (110 to 9600 baud) and 8 (19200, the one
// index above them that install lets through); -1 for any other index.
long baud_of_index(int index);

// Sets the line open on fd; *saved gets the settings it had, for
// restore_serial_line. False with errno set when the line refuses them.
bool set_serial_line(int fd, int baud_index, FlowControl flow, struct termios* saved);
void restore_serial_line(int fd, const struct termios& saved);

}  // namespace penplot
