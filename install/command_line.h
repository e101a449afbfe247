// What install answers before it starts the terminal: --help and --version,
// written with two dashes only, anywhere among the arguments. Every other
// argument keeps the old program's meaning ("/c", a switch of "/" or "-"
// and letters, a configuration name), so none of them is taken here.
#pragma once
#include <string>

namespace install {

// The text to print on standard output, the program then ending with
// status 0, when an argument asks for it; else false, and the program runs.
bool info_option(int argc, const char* const* argv, std::string* text);

}  // namespace install
