// The program's outermost loop: the main menu and the command it names.
#pragma once
#include <functional>

namespace corvid {

// Defaults, the main screen, then the main menu until Quit is confirmed.
// A start action runs once the main screen is up, before the first menu:
// the state given on the command line is taken there.
void main_loop(const std::function<void()>& start = nullptr);

}  // namespace corvid
