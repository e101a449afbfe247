// The DOS buffered keyboard input: one line typed at the cursor with echo,
// Backspace, Enter and a length limit. Control characters are stored as typed
// and echoed as ^X (Ctrl-Z as ^Z). Ctrl-C raises the keyboard interrupt
// (Host::raise_break). Escape erases the line typed so far.
#pragma once

#include "platform/pc/host.h"

namespace platform {

// max_bytes is the buffer's size byte: the most bytes stored, the final Enter
// included, so at most max_bytes - 1 characters can be typed (1 to 255). The
// typed characters go to dest, followed by a zero byte; dest needs room for
// max_bytes bytes. Returns the number of characters typed.
// Characters in refused, and those in refused_after_first other than as the
// first character, are refused with a beep like a character past the limit.
int dos_line_input(Host& host, int max_bytes, char* dest, const char* refused = nullptr,
                   const char* refused_after_first = nullptr);

}  // namespace platform
