// The program's outermost loop and the two commands without screens of their
// own, Type and Delete.
#pragma once

namespace corvid {

// Defaults, the main screen, then the main menu until Quit is confirmed.
void main_loop();

void type_command();
void delete_command();
// Asks "Are you sure? "; true when the answer is y or Y (the screen is then
// cleared and the cursor put home).
bool quit_command();

}  // namespace corvid
