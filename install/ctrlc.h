// The keyboard interrupt handler: Ctrl-C or Ctrl-Break at a key wait ends
// the installation.
#pragma once

#include "platform/pc/host.h"

namespace install {

// Ends the program with "Installation aborted" (status 1); writes no file.
[[noreturn]] void ctrlc(platform::Host& host);

// Makes ctrlc the host's handler of the keyboard interrupt.
void install_ctrlc(platform::Host& host);

}  // namespace install
