// The program's state word: which configuration is loaded, whether it has
// changed since, and whether the program runs without the main menu.
#pragma once

#include <cstdint>

namespace install {

extern uint16_t flags;

constexpr uint16_t FLAG_LOADED = 0x0001, FLAG_CHANGED = 0x0010, FLAG_DIRECT = 0x0100;

}  // namespace install
