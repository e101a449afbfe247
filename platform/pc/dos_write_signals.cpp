#include "platform/pc/dos_write_signals.h"

#include <signal.h>

#include <cstring>

#include "platform/pc/dos_file_writer.h"

namespace platform {

namespace {

void on_ending_signal(int sig) {
  dos_remove_temps_in_flight();
  // SA_RESETHAND put the default action back; the signal raised again is
  // delivered once this handler returns, and ends the program.
  ::raise(sig);
}

}  // namespace

void dos_remove_temps_on_signals() {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction old;
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(sig, &action, nullptr);
  }
}

}  // namespace platform
