// The one host every console routine of install talks to: main hands it the
// terminal, tests a scripted host. Kept apart so that any module can reach
// the screen and keys without knowing which host it is.
#pragma once

#include "platform/pc/host.h"

namespace install {

// The host set last. con() before any host is set is a programming error
// and aborts.
platform::Host& con();
void set_console_host(platform::Host* host);

}  // namespace install
