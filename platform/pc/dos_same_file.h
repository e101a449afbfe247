// Whether two DOS names lead to one file, so that a program that reads one
// and writes the other would destroy its input.
#pragma once
#include <string_view>

namespace platform {

// Both typed names resolved as dos_resolve_path does, links followed: true
// when both exist and are the same file (device and inode), whatever names
// and links lead there.
bool dos_same_file(std::string_view a, std::string_view b);

// The same for a file open on fd (standard input read from a file): true
// when the typed name leads to that file.
bool dos_same_file_as_fd(std::string_view name, int fd);

}  // namespace platform
