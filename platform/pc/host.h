// What the PC gave a program: the text page, the key source, the speaker, the
// keyboard interrupt and the video mode switch. Tests drive an in-memory host
// (platform/testing/scripted_host.h); the real one is the terminal presenter
// (platform/terminal/terminal_host.h).
#pragma once
#include "platform/pc/graphics_page.h"
#include "platform/pc/keys.h"
#include "platform/pc/text_screen.h"

namespace platform {

// Ends the program the way DOS would (Quit, Ctrl-C at a DOS input); main()
// catches it, restores the terminal and exits with the status.
struct ProgramExit {
  int status;
};

class Host;

// The program's keyboard interrupt handler (Ctrl-C, Ctrl-Break). It is meant
// not to return; one that does ends the program as DOS's default would.
using BreakHandler = void (*)(Host&);

class Host {
 public:
  virtual ~Host() = default;

  virtual TextScreen& screen() = 0;

  // Shows the current page (text or graphics) and waits for one keystroke.
  virtual KeyEvent wait_key() = 0;

  // Whether a keystroke is waiting, without taking it or waiting for one.
  virtual bool key_ready() = 0;

  // A short tone of about 224 Hz for about 0.2 s; returns when it is over.
  virtual void beep() = 0;

  // Video mode: a page to show in graphics mode, or nullptr for the text
  // screen. The page must stay alive while it is shown. A host that cannot
  // show graphics keeps the text screen.
  virtual void show_graphics(const GraphicsPage* page) { (void)page; }

  // Ctrl-C at a DOS key service: runs the handler the program set, and ends
  // the program with status 1 when there is none or it returned.
  void set_break_handler(BreakHandler handler) { break_handler_ = handler; }
  [[noreturn]] void raise_break() {
    if (break_handler_ != nullptr) break_handler_(*this);
    throw ProgramExit{1};
  }

 private:
  BreakHandler break_handler_ = nullptr;
};

}  // namespace platform
