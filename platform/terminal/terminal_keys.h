// Turning the bytes a terminal sends into the keystrokes of the PC keyboard:
// character code and scan code, as the BIOS key service reported them.
// Escape sequences become the extended keys (arrows, Home, F1...), UTF-8
// characters their code-page-437 codes. Pure byte handling, no terminal, so
// that it can be tested with tables of byte strings.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/host.h"

namespace platform {

// One decoded input. A typed character that code page 437 cannot hold (or
// only as a control code) is refused: the host beeps and delivers nothing.
struct TerminalInput {
  KeyEvent key{0, 0};
  bool refused = false;
  bool operator==(const TerminalInput&) const = default;
};

class KeyDecoder {
 public:
  // Decodes what has arrived; complete inputs are appended to out. Bytes
  // that may still be the start of an escape sequence or of a UTF-8
  // character are held back for the next call.
  void feed(std::string_view bytes, std::vector<TerminalInput>& out);

  // True while bytes are held back. The host then waits only a short while
  // for more before calling flush().
  bool pending() const { return !held_.empty(); }

  // Nothing more came in time: the held bytes are taken as typed, so a lone
  // ESC is the Esc key and a cut-off UTF-8 character is refused.
  void flush(std::vector<TerminalInput>& out);

 private:
  void decode(bool at_end, std::vector<TerminalInput>& out);
  std::string held_;
};

// A whole burst of bytes with nothing to follow: feed, then flush.
std::vector<TerminalInput> decode_terminal_bytes(std::string_view bytes);

// The keystroke that types one code-page-437 character on a US keyboard:
// the character with the scan code of its key (0 for codes no key has).
KeyEvent key_for_char(uint8_t ch);

}  // namespace platform
