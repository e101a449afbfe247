// The DOS and BIOS console services an installation routine may call while it
// runs in the emulator, served by the console layer on con(): INT 21h
// functions 01h, 02h, 06h, 07h, 08h, 09h and 0Ah, INT 10h functions 02h, 03h
// and 0Eh, INT 16h functions 00h and 01h. Nothing else is offered: a routine
// that asks for more is not one install can honour.
#pragma once
#include <cstdint>

#include <unicorn/unicorn.h>

#include "platform/pc/keys.h"

namespace install {

class ConsoleServices {
 public:
  enum class Outcome { SERVED, UNSUPPORTED, BAD_ACCESS };

  // Serves interrupt `intno` with the registers and memory of `uc`. The
  // break key (Ctrl-C, Ctrl-Break) taken by any of the key inputs raises the
  // keyboard interrupt (con().raise_break()), so that a routine waiting for
  // its answer can always be left; that throws, and the caller must not let
  // it pass through the emulator's frames. A key only shown (INT 16h 01h) is
  // not taken and breaks at the read that takes it.
  Outcome serve(uc_engine* uc, uint32_t intno);

 private:
  Outcome dos(uc_engine* uc);
  Outcome video(uc_engine* uc);
  Outcome keyboard(uc_engine* uc);

  bool key_waiting();
  platform::KeyEvent next_key();
  // One character of the DOS key input: an extended key gives 0, and its scan
  // code at the next call. The break key breaks, shown as "^C" by the
  // functions that echo it.
  uint8_t dos_key(bool show_break);

  // INT 16h function 01h shows a key without taking it; the host can only
  // take keys, so the key shown waits here for the next read.
  bool has_peeked_ = false;
  platform::KeyEvent peeked_{0, 0};
  int pending_scan_ = -1;
};

}  // namespace install
