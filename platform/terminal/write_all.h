// Writing to the terminal behind curses' back: all of it, through
// interruptions and a full non-blocking tty.
#pragma once
#include <string_view>

namespace platform {

// False when the terminal has gone away; what was not written is lost.
bool write_all(int fd, std::string_view bytes);

}  // namespace platform
