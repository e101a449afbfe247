#include "install/console_services.h"

#include <string>

#include "install/console_host.h"
#include "install/console_output.h"
#include "platform/pc/line_input.h"

namespace install {

namespace {

constexpr uint32_t ZERO_FLAG = 0x0040;

uint16_t reg(uc_engine* uc, int id) {
  uint64_t v = 0;
  uc_reg_read(uc, id, &v);
  return static_cast<uint16_t>(v);
}

void set_reg(uc_engine* uc, int id, uint16_t value) {
  uint64_t v = value;
  uc_reg_write(uc, id, &v);
}

void set_zero_flag(uc_engine* uc, bool on) {
  uint64_t flags = 0;
  uc_reg_read(uc, UC_X86_REG_EFLAGS, &flags);
  flags = on ? (flags | ZERO_FLAG) : (flags & ~uint64_t{ZERO_FLAG});
  uc_reg_write(uc, UC_X86_REG_EFLAGS, &flags);
}

uint64_t ds_dx(uc_engine* uc) {
  return uint64_t{reg(uc, UC_X86_REG_DS)} * 16 + reg(uc, UC_X86_REG_DX);
}

// The break key as the keyboard service reports it: Ctrl-C, or Ctrl-Break's
// empty key.
bool is_break(platform::KeyEvent key) { return key.ch == 3 || (key.ch == 0 && key.scan == 0); }

}  // namespace

ConsoleServices::Outcome ConsoleServices::serve(uc_engine* uc, uint32_t intno) {
  switch (intno) {
    case 0x21: return dos(uc);
    case 0x10: return video(uc);
    case 0x16: return keyboard(uc);
    default: return Outcome::UNSUPPORTED;
  }
}

bool ConsoleServices::key_waiting() {
  return has_peeked_ || pending_scan_ >= 0 || con().key_ready();
}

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

ConsoleServices::Outcome ConsoleServices::dos(uc_engine* uc) {
  uint8_t fn = static_cast<uint8_t>(reg(uc, UC_X86_REG_AX) >> 8);
  switch (fn) {
    case 0x01: {
      uint8_t ch = dos_key(true);
      if (ch != 0) con_putc(ch);
      set_reg(uc, UC_X86_REG_AL, ch);
      return Outcome::SERVED;
    }
    case 0x02: {
      uint8_t ch = static_cast<uint8_t>(reg(uc, UC_X86_REG_DX));
      con_putc(ch);
      set_reg(uc, UC_X86_REG_AL, ch);
      return Outcome::SERVED;
    }
    case 0x06: {
      uint8_t dl = static_cast<uint8_t>(reg(uc, UC_X86_REG_DX));
      if (dl != 0xFF) {
        con_putc(dl);
        set_reg(uc, UC_X86_REG_AL, dl);
        return Outcome::SERVED;
      }
      bool ready = key_waiting();
      set_reg(uc, UC_X86_REG_AL, ready ? dos_key(false) : 0);
      set_zero_flag(uc, !ready);
      return Outcome::SERVED;
    }
    case 0x07:
    case 0x08:
      set_reg(uc, UC_X86_REG_AL, dos_key(fn == 0x08));  // 07h shows nothing
      return Outcome::SERVED;
    case 0x09: {
      // The text must end in '$' within the segment it starts in.
      uint64_t at = ds_dx(uc);
      std::string text;
      for (;;) {
        uint8_t ch = 0;
        if (text.size() >= 0x10000 || uc_mem_read(uc, at + text.size(), &ch, 1) != UC_ERR_OK)
          return Outcome::BAD_ACCESS;
        if (ch == '$') break;
        text.push_back(static_cast<char>(ch));
      }
      for (char c : text) con_putc(static_cast<unsigned char>(c));
      set_reg(uc, UC_X86_REG_AL, '$');
      return Outcome::SERVED;
    }
    case 0x0A: {
      uint64_t at = ds_dx(uc);
      uint8_t max = 0;
      if (uc_mem_read(uc, at, &max, 1) != UC_ERR_OK) return Outcome::BAD_ACCESS;
      if (max == 0) return Outcome::SERVED;
      // The whole buffer must be there before anything is typed into it.
      uint8_t probe[257] = {};
      if (uc_mem_read(uc, at, probe, max + 2u) != UC_ERR_OK) return Outcome::BAD_ACCESS;
      char typed[256];
      int n = platform::dos_line_input(con(), max, typed);
      con_putc('\r');
      probe[1] = static_cast<uint8_t>(n);
      for (int i = 0; i < n; ++i) probe[2 + i] = static_cast<uint8_t>(typed[i]);
      probe[2 + n] = 13;
      if (uc_mem_write(uc, at + 1, probe + 1, n + 2u) != UC_ERR_OK) return Outcome::BAD_ACCESS;
      return Outcome::SERVED;
    }
    default:
      return Outcome::UNSUPPORTED;
  }
}

ConsoleServices::Outcome ConsoleServices::video(uc_engine* uc) {
  uint16_t ax = reg(uc, UC_X86_REG_AX);
  switch (ax >> 8) {
    case 0x02: {
      uint16_t dx = reg(uc, UC_X86_REG_DX);
      con().screen().set_cursor(dx >> 8, dx & 0xFF);
      return Outcome::SERVED;
    }
    case 0x03: {
      const platform::TextScreen& screen = con().screen();
      set_reg(uc, UC_X86_REG_DX, static_cast<uint16_t>((screen.cursor_row() << 8) | screen.cursor_col()));
      set_reg(uc, UC_X86_REG_CX, 0x0607);  // the colour adapter's underline cursor
      return Outcome::SERVED;
    }
    case 0x0E:
      con_putc(ax & 0xFF);
      return Outcome::SERVED;
    default:
      return Outcome::UNSUPPORTED;
  }
}

ConsoleServices::Outcome ConsoleServices::keyboard(uc_engine* uc) {
  switch (reg(uc, UC_X86_REG_AX) >> 8) {
    case 0x00: {
      // A routine waiting for its answer can be left like every other key
      // wait of the program: the break key ends the installation here
      // instead of reaching the routine as a character.
      platform::KeyEvent key = next_key();
      if (is_break(key)) con().raise_break();
      set_reg(uc, UC_X86_REG_AX, static_cast<uint16_t>((key.scan << 8) | key.ch));
      return Outcome::SERVED;
    }
    case 0x01: {
      if (!has_peeked_ && con().key_ready()) {
        peeked_ = con().wait_key();
        has_peeked_ = true;
      }
      if (has_peeked_) set_reg(uc, UC_X86_REG_AX, static_cast<uint16_t>((peeked_.scan << 8) | peeked_.ch));
      set_zero_flag(uc, !has_peeked_);
      return Outcome::SERVED;
    }
    default:
      return Outcome::UNSUPPORTED;
  }
}

}  // namespace install
