// Quit: the end of the program, once confirmed.
#pragma once

namespace corvid {

// Asks "Are you sure? "; true when the answer is y or Y (the screen is then
// cleared and the cursor put home).
bool quit_command();

}  // namespace corvid
