#include "install/console_services.h"

#include <optional>
#include <string>

#include "drivers/runtime/console_output.h"
#include "install/console_host.h"
#include "install/console_output.h"
#include "platform/pc/beep_pacing.h"
#include "platform/pc/line_input.h"

namespace install {

namespace {

using drivers::runtime::Reg;
using drivers::runtime::ServiceTable;
using drivers::runtime::Waits;
using drivers::runtime::ZERO_FLAG;

// The break key as the keyboard service reports it: Ctrl-C, or Ctrl-Break's
// empty key.
bool is_break(platform::KeyEvent key) { return key.ch == 3 || (key.ch == 0 && key.scan == 0); }

uint16_t key_word(platform::KeyEvent key) { return static_cast<uint16_t>((key.scan << 8) | key.ch); }

}  // namespace

void ConsoleServices::add_to(ServiceTable& table) {
  // The services that may wait for the user's key: their time is the user's,
  // not the routine's. Output counts as the routine's own, so that a loop of
  // teletype calls ends like any other.
  struct Entry {
    uint8_t interrupt, function;
    Waits waits;
    Served (ConsoleServices::*serve)(Registers&);
  };
  static constexpr Entry entries[] = {
      {0x21, 0x01, Waits::YES, &ConsoleServices::key_with_echo},
      {0x21, 0x06, Waits::NO, &ConsoleServices::direct_console},
      {0x21, 0x07, Waits::YES, &ConsoleServices::raw_key},
      {0x21, 0x08, Waits::YES, &ConsoleServices::key_without_echo},
      {0x21, 0x0A, Waits::YES, &ConsoleServices::line_input},
      {0x10, 0x02, Waits::NO, &ConsoleServices::set_cursor},
      {0x10, 0x03, Waits::NO, &ConsoleServices::get_cursor},
      {0x10, 0x0E, Waits::NO, &ConsoleServices::teletype},
      {0x16, 0x00, Waits::YES, &ConsoleServices::bios_key},
      {0x16, 0x01, Waits::NO, &ConsoleServices::bios_key_shown},
  };
  for (const Entry& e : entries)
    table.add(e.interrupt, e.function, e.waits, [this, serve = e.serve](Registers& r) { return (this->*serve)(r); });
  // 02h and 09h are DOS's own output, served as penplot serves them.
  console_ = {[this](std::string_view text) { return show_text(text); }, platform::steady_clock_ns};
  drivers::runtime::add_console_output_services(table, console_);
}

bool ConsoleServices::show_text(std::string_view text) {
  bool bell = false;
  for (char c : text) bell = con_put_silent(static_cast<unsigned char>(c)) || bell;
  if (!bell || bells_ >= ROUTINE_BELLS) return false;
  ++bells_;
  con().beep();
  return true;
}

void ConsoleServices::show(Registers& r, std::string_view text) { show_console_text(console_, r, text); }

bool ConsoleServices::key_waiting() { return has_peeked_ || pending_scan_ >= 0 || con().key_ready(); }

platform::KeyEvent ConsoleServices::next_key() {
  if (has_peeked_) {
    has_peeked_ = false;
    return peeked_;
  }
  return con().wait_key();
}

uint8_t ConsoleServices::dos_key(bool show_break) {
  if (pending_scan_ >= 0) {
    auto scan = static_cast<uint8_t>(pending_scan_);
    pending_scan_ = -1;
    return scan;
  }
  platform::KeyEvent key = next_key();
  if (is_break(key)) {
    if (show_break) con_puts("^C\r\n");
    con().raise_break();
  }
  if (key.ch == 0) pending_scan_ = key.scan;
  return key.ch;
}

ConsoleServices::Served ConsoleServices::key_with_echo(Registers& r) {
  uint8_t ch = dos_key(true);
  if (ch != 0) show(r, static_cast<char>(ch));
  r.set_al(ch);
  return Served::SERVED;
}

ConsoleServices::Served ConsoleServices::direct_console(Registers& r) {
  uint8_t dl = r.dl();
  if (dl != 0xFF) {
    show(r, static_cast<char>(dl));
    r.set_al(dl);
    return Served::SERVED;
  }
  bool ready = key_waiting();
  r.set_al(ready ? dos_key(false) : 0);
  r.set_flag(ZERO_FLAG, !ready);
  return Served::SERVED;
}

// 07h shows nothing, not even the break; 08h shows the break as "^C".
ConsoleServices::Served ConsoleServices::raw_key(Registers& r) {
  r.set_al(dos_key(false));
  return Served::SERVED;
}

ConsoleServices::Served ConsoleServices::key_without_echo(Registers& r) {
  r.set_al(dos_key(true));
  return Served::SERVED;
}

ConsoleServices::Served ConsoleServices::line_input(Registers& r) {
  uint32_t at = r.ds_dx();
  uint8_t max = 0;
  if (!r.read(at, &max, 1)) return Served::BAD_ACCESS;
  if (max == 0) return Served::SERVED;
  // The whole buffer must be there before anything is typed into it.
  uint8_t probe[257] = {};
  if (!r.read(at, probe, max + 2u)) return Served::BAD_ACCESS;
  char typed[256];
  int n = platform::dos_line_input(con(), max, typed);
  con_putc('\r');
  probe[1] = static_cast<uint8_t>(n);
  for (int i = 0; i < n; ++i) probe[2 + i] = static_cast<uint8_t>(typed[i]);
  probe[2 + n] = 13;
  if (!r.write(at + 1, probe + 1, n + 2u)) return Served::BAD_ACCESS;
  return Served::SERVED;
}

ConsoleServices::Served ConsoleServices::set_cursor(Registers& r) {
  uint16_t dx = r.get(Reg::DX);
  con().screen().set_cursor(dx >> 8, dx & 0xFF);
  return Served::SERVED;
}

ConsoleServices::Served ConsoleServices::get_cursor(Registers& r) {
  const platform::TextScreen& screen = con().screen();
  r.set(Reg::DX, static_cast<uint16_t>((screen.cursor_row() << 8) | screen.cursor_col()));
  r.set(Reg::CX, 0x0607);  // the colour adapter's underline cursor
  return Served::SERVED;
}

ConsoleServices::Served ConsoleServices::teletype(Registers& r) {
  show(r, static_cast<char>(r.al()));
  return Served::SERVED;
}

ConsoleServices::Served ConsoleServices::bios_key(Registers& r) {
  // A routine waiting for its answer can be left like every other key wait
  // of the program: the break key ends the installation here instead of
  // reaching the routine as a character.
  platform::KeyEvent key = next_key();
  if (is_break(key)) con().raise_break();
  r.set(Reg::AX, key_word(key));
  return Served::SERVED;
}

ConsoleServices::Served ConsoleServices::bios_key_shown(Registers& r) {
  if (!has_peeked_ && con().key_ready()) {
    peeked_ = con().wait_key();
    has_peeked_ = true;
  }
  if (has_peeked_) r.set(Reg::AX, key_word(peeked_));
  r.set_flag(ZERO_FLAG, !has_peeked_);
  return Served::SERVED;
}

}  // namespace install
