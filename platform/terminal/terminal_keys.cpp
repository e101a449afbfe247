#include "platform/terminal/terminal_keys.h"

#include <array>
#include <cstdint>

#include "platform/pc/cp437.h"

namespace platform {

namespace {

constexpr uint8_t ESC = 0x1B;

// Extended keys: character code 0 and the key's scan code.
constexpr KeyEvent extended(uint8_t scan) { return KeyEvent{0, scan}; }
constexpr uint8_t SCAN_F11 = 0x85;
constexpr uint8_t SCAN_F12 = 0x86;

// Scan codes of the printable ASCII characters on a US keyboard, built from
// the key rows: each string holds the characters of consecutive scan codes.
std::array<uint8_t, 128> make_ascii_scans() {
  std::array<uint8_t, 128> scans{};
  struct Row {
    uint8_t first_scan;
    const char* plain;
    const char* shifted;
  };
  const Row rows[] = {
      {0x02, "1234567890-=", "!@#$%^&*()_+"},
      {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
      {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
      {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
  };
  for (const Row& row : rows) {
    for (int i = 0; row.plain[i] != '\0'; ++i) {
      scans[static_cast<uint8_t>(row.plain[i])] = static_cast<uint8_t>(row.first_scan + i);
      scans[static_cast<uint8_t>(row.shifted[i])] = static_cast<uint8_t>(row.first_scan + i);
    }
  }
  scans[' '] = 0x39;
  return scans;
}

const std::array<uint8_t, 128> kAsciiScans = make_ascii_scans();

// A control byte as the PC delivers the Ctrl combination (or the key that
// sends it). Ctrl-C, Ctrl-Z and Ctrl-\ arrive as themselves: raw mode keeps
// the terminal from making signals of them.
KeyEvent control_key(uint8_t byte) {
  switch (byte) {
    case 0: return extended(0x03);  // Ctrl-@ is an extended key on the PC
    case 8:
    case 0x7F: return KeyEvent{8, SCAN_BACKSPACE};  // most terminals send 127
    case 9: return KeyEvent{9, SCAN_TAB};
    case 10: return KeyEvent{10, 0x24};  // Ctrl-J
    case 13: return KeyEvent{13, SCAN_ENTER};
    case ESC: return KeyEvent{27, SCAN_ESC};
    case 28: return KeyEvent{28, 0x2B};  // Ctrl-backslash
    case 29: return KeyEvent{29, 0x1B};  // Ctrl-]
    case 30: return KeyEvent{30, 0x07};  // Ctrl-^
    case 31: return KeyEvent{31, 0x0C};  // Ctrl-_
    default: return KeyEvent{byte, kAsciiScans['a' + byte - 1]};  // Ctrl-A to Ctrl-Z
  }
}

// "ESC [ n ~" keys, by n.
bool tilde_key(int n, KeyEvent& key) {
  switch (n) {
    case 1:
    case 7: key = extended(SCAN_HOME); return true;
    case 2: key = extended(SCAN_INSERT); return true;
    case 3: key = extended(SCAN_DELETE); return true;
    case 4:
    case 8: key = extended(SCAN_END); return true;
    case 5: key = extended(SCAN_PGUP); return true;
    case 6: key = extended(SCAN_PGDN); return true;
    case 23: key = extended(SCAN_F11); return true;
    case 24: key = extended(SCAN_F12); return true;
    default: break;
  }
  if (n >= 11 && n <= 15) {  // F1 to F5
    key = extended(static_cast<uint8_t>(SCAN_F1 + n - 11));
    return true;
  }
  if (n >= 17 && n <= 21) {  // F6 to F10
    key = extended(static_cast<uint8_t>(SCAN_F1 + 5 + n - 17));
    return true;
  }
  return false;
}

// Keys named by the final letter of "ESC [ ... x" or "ESC O x". Modifiers
// (Shift, Ctrl, Alt in the parameters) are not told apart: Shift+Up is Up.
bool letter_key(uint8_t final, KeyEvent& key) {
  switch (final) {
    case 'A': key = extended(SCAN_UP); return true;
    case 'B': key = extended(SCAN_DOWN); return true;
    case 'C': key = extended(SCAN_RIGHT); return true;
    case 'D': key = extended(SCAN_LEFT); return true;
    case 'H': key = extended(SCAN_HOME); return true;
    case 'F': key = extended(SCAN_END); return true;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': key = extended(static_cast<uint8_t>(SCAN_F1 + final - 'P')); return true;
    case 'Z': key = extended(SCAN_TAB); return true;  // Shift-Tab
    default: return false;
  }
}

// Longest escape sequence waited for; anything longer is taken as typed.
constexpr size_t MAX_SEQUENCE = 32;

enum class Parse { Done, NeedMore };

struct Decoded {
  Parse state;
  size_t used;  // bytes consumed when Done
};

Decoded done(size_t used) { return Decoded{Parse::Done, used}; }
constexpr Decoded need_more{Parse::NeedMore, 0};

// "ESC [" sequences: parameter bytes, intermediate bytes, a final byte.
Decoded parse_csi(std::string_view s, bool at_end, std::vector<TerminalInput>& out) {
  const KeyEvent esc = control_key(ESC);
  // The Linux console's F1 to F5: "ESC [ [ A" to "ESC [ [ E".
  if (s.size() >= 3 && s[2] == '[') {
    if (s.size() < 4) return at_end ? (out.push_back({esc}), done(1)) : need_more;
    uint8_t letter = static_cast<uint8_t>(s[3]);
    if (letter >= 'A' && letter <= 'E') {
      out.push_back({extended(static_cast<uint8_t>(SCAN_F1 + letter - 'A'))});
      return done(4);
    }
    out.push_back({esc});
    return done(1);
  }
  size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;  // parameters
  std::string_view params = s.substr(2, i - 2);
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;  // intermediates
  if (i < s.size()) {
    uint8_t final = static_cast<uint8_t>(s[i]);
    if (final < 0x40 || final > 0x7E) {  // not a sequence: the ESC was typed alone
      out.push_back({esc});
      return done(1);
    }
    // Only the first parameter names a key; the others are modifiers.
    bool is_private = !params.empty() && params[0] >= 0x3C;
    int n = 0;
    size_t digits = 0;
    while (digits < params.size() && digits < 4 && params[digits] >= '0' && params[digits] <= '9')
      n = n * 10 + (params[digits++] - '0');
    if (digits == 0) n = 1;
    KeyEvent key{};
    bool known = !is_private && (final == '~' ? tilde_key(n, key)
                                              : ((final != 'R' || n == 1) && letter_key(final, key)));
    if (known) out.push_back({key});
    // Sequences that are no key (mouse, focus, replies, unknown keys) are dropped.
    return done(i + 1);
  }
  if (!at_end && s.size() < MAX_SEQUENCE) return need_more;
  out.push_back({esc});
  return done(1);
}

Decoded parse_escape(std::string_view s, bool at_end, std::vector<TerminalInput>& out) {
  const KeyEvent esc = control_key(ESC);
  if (s.size() < 2) {
    if (!at_end) return need_more;
    out.push_back({esc});
    return done(1);
  }
  if (s[1] == '[') return parse_csi(s, at_end, out);
  if (s[1] == 'O') {  // "ESC O x": cursor and keypad keys in application mode
    if (s.size() < 3) {
      if (!at_end) return need_more;
      out.push_back({esc});
      return done(1);
    }
    uint8_t final = static_cast<uint8_t>(s[2]);
    if (final < 0x40 || final > 0x7E) {
      out.push_back({esc});
      return done(1);
    }
    KeyEvent key{};
    if (final == 'M')
      out.push_back({control_key(13)});  // keypad Enter
    else if (letter_key(final, key))
      out.push_back({key});
    return done(3);
  }
  // ESC before anything else is the Esc key; what follows is read on its own.
  out.push_back({esc});
  return done(1);
}

// One UTF-8 character, mapped to code page 437.
Decoded parse_utf8(std::string_view s, bool at_end, std::vector<TerminalInput>& out) {
  const TerminalInput refused{KeyEvent{0, 0}, true};
  uint8_t lead = static_cast<uint8_t>(s[0]);
  size_t length;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    out.push_back(refused);  // a stray continuation byte or no UTF-8 lead at all
    return done(1);
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= s.size()) {
      if (!at_end) return need_more;
      out.push_back(refused);
      return done(i);
    }
    uint8_t b = static_cast<uint8_t>(s[i]);
    // The second byte's range also rules out overlong forms, surrogates
    // and code points beyond U+10FFFF.
    uint8_t low = 0x80, high = 0xBF;
    if (i == 1) {
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (b < low || b > high) {
      out.push_back(refused);
      return done(i);
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  int code = unicode_to_cp437(cp);
  // A glyph of a control code (the arrows, the smileys, the house) would
  // arrive as Ctrl-Z, Esc, an arrow key or Backspace: not what was typed.
  if (code < 128) {
    out.push_back(refused);
  } else {
    out.push_back({key_for_char(static_cast<uint8_t>(code))});
  }
  return done(length);
}

}  // namespace

KeyEvent key_for_char(uint8_t ch) {
  if (ch < 32 || ch == 0x7F) return control_key(ch);
  if (ch < 128) return KeyEvent{ch, kAsciiScans[ch]};
  return KeyEvent{ch, 0};
}

void KeyDecoder::decode(bool at_end, std::vector<TerminalInput>& out) {
  size_t start = 0;
  while (start < held_.size()) {
    std::string_view rest(held_.data() + start, held_.size() - start);
    uint8_t b = static_cast<uint8_t>(rest[0]);
    Decoded d;
    if (b == ESC) {
      d = parse_escape(rest, at_end, out);
    } else if (b < 0x20 || b == 0x7F) {
      out.push_back({control_key(b)});
      d = done(1);
    } else if (b < 0x80) {
      out.push_back({key_for_char(b)});
      d = done(1);
    } else {
      d = parse_utf8(rest, at_end, out);
    }
    if (d.state == Parse::NeedMore) break;
    start += d.used;
  }
  held_.erase(0, start);
}

void KeyDecoder::feed(std::string_view bytes, std::vector<TerminalInput>& out) {
  held_.append(bytes);
  decode(false, out);
}

void KeyDecoder::flush(std::vector<TerminalInput>& out) { decode(true, out); }

std::vector<TerminalInput> decode_terminal_bytes(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<TerminalInput> out;
  decoder.feed(bytes, out);
  decoder.flush(out);
  return out;
}

}  // namespace platform
