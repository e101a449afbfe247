// The real host: the text screen shown in the terminal through ncurses, keys
// read from it and decoded to PC character and scan codes, the bell for the
// beep, and the graphics page through the program's display if it has one.
// The terminal is restored on every way out.
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/pc/beep_pacing.h"
#include "platform/pc/host.h"
#include "platform/terminal/graphics_display.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_text.h"

struct screen;  // curses' SCREEN

namespace platform {

class TerminalHost : public Host {
 public:
  // The program's name heads the notice shown while the terminal is too
  // small. Without a graphics display, graphics pages are not shown.
  explicit TerminalHost(std::string program_name, std::unique_ptr<GraphicsDisplay> graphics = nullptr);
  ~TerminalHost() override;

  // Before start(): a SIGINT, SIGTERM or SIGHUP from outside raises the
  // keyboard interrupt at the next key wait, as Ctrl-C typed there would
  // (a second one ends the program at once).
  void set_signals_break(bool on) { signals_break_ = on; }
  // Before stop(): the text page is printed on the terminal's normal screen
  // when the program leaves, as a console's last lines stayed readable.
  void set_leave_text(bool on) { leave_text_ = on; }

  // Takes over the terminal. False, with a message in error(), when it
  // cannot (no terminal, or one curses does not know). A terminal smaller
  // than 80 x 25 is taken; it shows a notice until it is enlarged.
  bool start();
  // Gives the terminal back as it was; also done by the destructor.
  void stop();
  const std::string& error() const { return error_; }

  TextScreen& screen() override { return screen_; }
  // While the terminal is too small every key but Ctrl-C is dropped; Ctrl-C
  // raises the keyboard interrupt. A hung-up terminal ends the program
  // (ProgramExit 1).
  KeyEvent wait_key() override;
  bool key_ready() override;
  void beep() override;
  void show_graphics(const GraphicsPage* page) override;

 private:
  enum class Shown { Nothing, Text, TooSmall, Graphics };

  void present();
  // Waits at most timeout_ms (-1: until something comes) for input.
  void read_input(int timeout_ms);
  void handle_resize();
  // A resize or a continue after a stop: everything is drawn again.
  void take_notices();
  // Rings the bell, and holds the program for the tone unless keys wait.
  void ring(bool more_refused);
  bool input_waiting();
  void take_down_graphics();
  void print_text_page() const;
  bool too_small() const;

  std::string program_name_;
  std::unique_ptr<GraphicsDisplay> display_;
  TextScreen screen_;
  const GraphicsPage* graphics_ = nullptr;
  // The page as it was last presented, to notice a page drawn on afterwards.
  std::unique_ptr<GraphicsPage> presented_;
  TextPainter painter_;
  KeyDecoder decoder_;
  std::deque<KeyEvent> keys_;
  BeepPacing pacing_;
  Shown shown_ = Shown::Nothing;
  int rows_ = 0;
  int cols_ = 0;
  ::screen* curses_ = nullptr;
  std::string error_;
  bool started_ = false;
  bool signals_break_ = false;
  bool leave_text_ = false;
  bool utf8_ = true;  // the locale's character set, as start() found it
};

}  // namespace platform
