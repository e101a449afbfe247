// Placeholder until the curses presenter lands: reads keys from stdin.
#include "platform/terminal_host.h"

#include <cstdio>

namespace platform {

TerminalHost::TerminalHost() = default;
TerminalHost::~TerminalHost() { stop(); }
bool TerminalHost::start() { started_ = true; return true; }
void TerminalHost::stop() { started_ = false; }
KeyEvent TerminalHost::wait_key() {
  int c = std::getchar();
  if (c == EOF) throw ProgramExit{1};
  if (c == '\n') c = 13;
  return KeyEvent{static_cast<uint8_t>(c), 0};
}
void TerminalHost::beep() {}
void TerminalHost::show_graphics(const GraphicsPage* page) { graphics_ = page; }

}  // namespace platform
