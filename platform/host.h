// What the PC gave a program: the text page, the key source, the speaker and
// the video mode switch. Tests drive an in-memory host (scripted_host.h); the
// real one is the terminal presenter (terminal_host.h).
#pragma once
#include <cstdint>

#include "platform/graphics_page.h"
#include "platform/text_screen.h"

namespace platform {

// One keystroke as the BIOS keyboard service reports it: the character code
// (0 for an extended key) and the PC scan code.
struct KeyEvent {
  uint8_t ch;
  uint8_t scan;
  bool operator==(const KeyEvent&) const = default;
};

// Scan codes of the keys the programs tell apart.
constexpr uint8_t SCAN_ENTER = 0x1C;
constexpr uint8_t SCAN_UP = 0x48;
constexpr uint8_t SCAN_DOWN = 0x50;
constexpr uint8_t SCAN_LEFT = 0x4B;
constexpr uint8_t SCAN_RIGHT = 0x4D;
constexpr uint8_t SCAN_HOME = 0x47;
constexpr uint8_t SCAN_END = 0x4F;
constexpr uint8_t SCAN_PGUP = 0x49;
constexpr uint8_t SCAN_PGDN = 0x51;
constexpr uint8_t SCAN_INSERT = 0x52;
constexpr uint8_t SCAN_DELETE = 0x53;
constexpr uint8_t SCAN_F1 = 0x3B;  // F1 to F10 are 0x3B to 0x44
constexpr uint8_t SCAN_ESC = 0x01;
constexpr uint8_t SCAN_BACKSPACE = 0x0E;
constexpr uint8_t SCAN_TAB = 0x0F;

// Ends the program the way DOS would (Quit, Ctrl-C at a DOS input); main()
// catches it, restores the terminal and exits with the status.
struct ProgramExit {
  int status;
};

class Host {
 public:
  virtual ~Host() = default;

  virtual TextScreen& screen() = 0;

  // Shows the current page (text or graphics) and waits for one keystroke.
  virtual KeyEvent wait_key() = 0;

  // A short tone of about 224 Hz for about 0.2 s; returns when it is over.
  virtual void beep() = 0;

  // Video mode: a page to show in graphics mode, or nullptr for the text
  // screen. The page must stay alive while it is shown.
  virtual void show_graphics(const GraphicsPage* page) = 0;
};

}  // namespace platform
