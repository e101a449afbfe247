// Key input of the console.
#pragma once

namespace install {

// Waits for one key, without echo. Extended keys (function and cursor keys)
// come back as their scan code negated: F1 is -59, Up -72. Ctrl-C and
// Ctrl-Break raise the keyboard interrupt (the host's break handler) and do
// not return.
int inkey();

}  // namespace install
