// The program from its command line to its end: the device menu (menu mode,
// "/c" first) or the printer/plotter menu alone (direct mode), and the
// printer/plotter menu itself.
#pragma once
#include <string_view>

namespace install {

// The device menu: its help text and its items.
extern const char mm1[];
extern const char mm2[];
// The printer/plotter menu's items, with "Pen velocity" or "Pen parameters"
// as item 5, and its Esc line for menu mode and for direct mode.
extern const char ipp1[];
extern const char ipp1b[];
extern const char ipp2[];
extern const char ipp3[];

// Runs the program on the console host with the keyboard interrupt handler
// already set: the library and the configuration are looked up in
// program_dir (absolute; empty: the current directory). Ends through fatal
// (platform::ProgramExit) with status 0 when the user leaves, 1 otherwise.
[[noreturn]] void run_install_program(int argc, const char* const* argv, std::string_view program_dir);

// The printer/plotter menu; returns when the user leaves it.
void instpp();

}  // namespace install
