/*
 * Keeps a plain pointer to a host that the caller must keep alive; setting nullptr makes the next
 * con() abort.
 */
#include "install/console_host.h"

#include <cstdio>
#include <cstdlib>

namespace install {

namespace {
platform::Host* current_host = nullptr;
}

platform::Host& con() {
  if (current_host == nullptr) {
    std::fputs("install: console used before a host was set\n", stderr);
    std::abort();
  }
  return *current_host;
}

void set_console_host(platform::Host* host) { current_host = host; }

}  // namespace install
