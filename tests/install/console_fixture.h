// A scripted host set as install's console, with the Ctrl-C handler
// installed as main installs it, and the console's state back at its start.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "install/console_host.h"
#include "install/ctrlc.h"
#include "install/question.h"
#include "install/screen.h"
#include "platform/testing/scripted_host.h"

namespace install::testing {

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    set_console_host(&host);
    install_ctrlc(host);
    att = 7;
    std::strcpy(work, "previous");
  }
  ~ConsoleTest() override { set_console_host(nullptr); }

  void type(std::string_view text) { host.push(platform::keys_of_text(text)); }
  std::string row(int r) const { return host.screen().row_text(r); }
  // A row without the blanks at its end.
  std::string trimmed(int r) const {
    std::string text = row(r);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  platform::ScriptedHost host;
};

// Runs what must end the program and gives the exit status, or -1 when it
// returned.
template <typename F>
int exit_status_of(F&& run) {
  try {
    run();
  } catch (const platform::ProgramExit& e) {
    return e.status;
  }
  return -1;
}

}  // namespace install::testing
