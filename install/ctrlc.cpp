/*
 * Registers a break handler that ends the program through fatal.
 */
#include "install/ctrlc.h"

#include "install/messages.h"

namespace install {

void ctrlc(platform::Host&) { fatal("\1"); }

void install_ctrlc(platform::Host& host) { host.set_break_handler(ctrlc); }

}  // namespace install
