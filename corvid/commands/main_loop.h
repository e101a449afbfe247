// The program's outermost loop: the main menu and the command it names.
#pragma once

namespace corvid {

// Defaults, the main screen, then the main menu until Quit is confirmed.
void main_loop();

}  // namespace corvid
