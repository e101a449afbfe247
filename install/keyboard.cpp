#include "install/keyboard.h"

#include "install/console_host.h"

namespace install {

int inkey() {
  platform::Host& host = con();
  platform::KeyEvent key = host.wait_key();
  // Ctrl-Break leaves an empty key (no character, no scan code) behind.
  if (key.ch == 3 || (key.ch == 0 && key.scan == 0)) host.raise_break();
  // 0xE0 with a scan code is a key of the enhanced keyboard; without one it
  // is the character 224 typed on the keypad.
  if (key.ch == 0 || (key.ch == 0xE0 && key.scan != 0)) return -key.scan;
  return key.ch;
}

}  // namespace install
