// The program's own directory, where the library and the default
// configuration file are looked up: it ends in its separator, or is empty
// for the current directory. main sets it at start.
#pragma once
#include <string_view>

namespace install {

extern char path[80];

// The longest file name the program puts after `path`: "INSTALL.DLB" and
// "INSTALL.CNF". A `path` this much shorter than its buffer leaves room for
// either in an 80-byte specification.
constexpr int PATH_NAME_ROOM = 11;

// Sets `path` to the directory `dir` (absolute, without a trailing
// separator; empty: the current directory). A directory too long to leave
// room for a file name in 80 bytes is reached by a shorter name for the same
// place: the way from the current directory when that fits, else the
// directory held open and named through /proc/self/fd, so the program works
// from any depth and its messages name the directory plainly where they can.
void set_program_path(std::string_view dir);

}  // namespace install
