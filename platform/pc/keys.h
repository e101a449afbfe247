// The keyboard as the BIOS reports it: a character code and a scan code per
// keystroke. Programs fold or negate these in their own key routines.
#pragma once
#include <cstdint>

namespace platform {

// One keystroke as the BIOS keyboard service reports it: the character code
// (0 for an extended key) and the PC scan code.
struct KeyEvent {
  uint8_t ch;
  uint8_t scan;
  bool operator==(const KeyEvent&) const = default;
};

// Ctrl-Z: the key that ends keyboard data entry, and the byte that ends a
// DOS text file.
constexpr char CTRL_Z = 26;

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

}  // namespace platform
