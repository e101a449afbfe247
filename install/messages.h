// The two message routines: error shows a message and waits for a key;
// fatal ends the program.
#pragma once

namespace install {

// Prints the message, then ".  " unless the format ends in "\n", then
// "Press any key to continue...", and waits for one key. Returns 0.
int error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Ends the program by the format's first byte: empty is the normal end
// (status 0), byte 1 the Ctrl-C abort (status 1), anything else a fatal
// error with the formatted message (status 1). Throws platform::ProgramExit.
[[noreturn]] void fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace install
