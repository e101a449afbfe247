// The real host: the text screen and the graphics page shown in the terminal
// through ncurses, keys read from it and decoded to PC character and scan
// codes, the bell for the beep. The terminal is restored on every way out.
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/terminal_graphics.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_text.h"

struct screen;  // curses' SCREEN

namespace platform {

class TerminalHost : public Host {
 public:
  TerminalHost();
  ~TerminalHost() override;

  // Takes over the terminal. False, with a message in error(), when it
  // cannot (no terminal, or one curses does not know). A terminal smaller
  // than 80 x 25 is taken; it shows a notice until it is enlarged.
  bool start();
  // Gives the terminal back as it was; also done by the destructor.
  void stop();
  const std::string& error() const { return error_; }

  TextScreen& screen() override { return screen_; }
  // While the terminal is too small every key but Ctrl-C is dropped; Ctrl-C
  // ends the program (ProgramExit 1). A hung-up terminal does the same.
  KeyEvent wait_key() override;
  void beep() override;
  void show_graphics(const GraphicsPage* page) override;

 private:
  enum class Shown { Nothing, Text, TooSmall, Graphics };

  void present();
  void read_input();
  void handle_resize();
  void take_down_graphics();
  bool too_small() const;

  TextScreen screen_;
  const GraphicsPage* graphics_ = nullptr;
  // The page as it was last presented, to notice a page drawn on afterwards.
  std::unique_ptr<GraphicsPage> presented_;
  GraphicsCaps caps_;
  TextPainter painter_;
  KeyDecoder decoder_;
  std::deque<KeyEvent> keys_;
  Shown shown_ = Shown::Nothing;
  int rows_ = 0;
  int cols_ = 0;
  ::screen* curses_ = nullptr;
  std::string error_;
  bool started_ = false;
};

}  // namespace platform
