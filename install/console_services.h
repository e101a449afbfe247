// The DOS and BIOS console services an installation routine may call while it
// runs in the emulator, served by the console layer on con(): the keyboard,
// the screen and DOS's console output (INT 21h, 10h and 16h), each a row of
// the table in add_to, where the list is. Nothing else is offered: a routine
// that asks for more is not one install can honour.
#pragma once
#include <cstdint>
#include <string_view>

#include "drivers/runtime/console_output.h"
#include "drivers/runtime/registers.h"
#include "drivers/runtime/services.h"
#include "platform/pc/keys.h"

namespace install {

// The bells one installation routine may ring. The bells of one service call
// ring as one, and each may hold the program for a tone (about 0.2 s), so
// that no routine keeps install waiting for more than about a second, however
// many bells it writes.
constexpr int ROUTINE_BELLS = 5;

class ConsoleServices {
 public:
  using Registers = drivers::runtime::Registers;
  using Served = drivers::runtime::Served;

  // Adds every console service to `table`, served by this object, which
  // must outlive the table's use. The break key (Ctrl-C, Ctrl-Break) taken
  // by any of the key inputs raises the keyboard interrupt
  // (con().raise_break()), so that a routine waiting for its answer can
  // always be left; that throws, and the machine rethrows it once the
  // emulator is left. A key only shown (INT 16h 01h) is not taken and breaks
  // at the read that takes it.
  void add_to(drivers::runtime::ServiceTable& table);

 private:
  Served key_with_echo(Registers& r);
  Served direct_console(Registers& r);
  Served raw_key(Registers& r);
  Served key_without_echo(Registers& r);
  Served line_input(Registers& r);
  Served set_cursor(Registers& r);
  Served get_cursor(Registers& r);
  Served teletype(Registers& r);
  Served bios_key(Registers& r);
  Served bios_key_shown(Registers& r);

  // Writes the text of one service call; its bells ring as one. True when
  // it rang them, and waited for the tone.
  bool show_text(std::string_view text);
  void show(Registers& r, std::string_view text);
  void show(Registers& r, char ch) { show(r, std::string_view(&ch, 1)); }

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
  int bells_ = 0;
  // show_text on the steady clock, for the services of drivers/runtime.
  drivers::runtime::ConsoleOutput console_;
};

}  // namespace install
