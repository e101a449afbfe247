// The real host: the text screen and the graphics page shown in the terminal
// through ncurses, keys read from it and decoded to PC character and scan
// codes, the bell for the beep. The terminal is restored on every way out.
#pragma once
#include <string>

#include "platform/host.h"

namespace platform {

class TerminalHost : public Host {
 public:
  TerminalHost();
  ~TerminalHost() override;

  // Takes over the terminal. False, with a message in error(), when it
  // cannot (no terminal, or one smaller than 80 x 25 that stays so).
  bool start();
  // Gives the terminal back as it was; also done by the destructor.
  void stop();
  const std::string& error() const { return error_; }

  TextScreen& screen() override { return screen_; }
  KeyEvent wait_key() override;
  void beep() override;
  void show_graphics(const GraphicsPage* page) override;

 private:
  TextScreen screen_;
  const GraphicsPage* graphics_ = nullptr;
  std::string error_;
  bool started_ = false;
};

}  // namespace platform
