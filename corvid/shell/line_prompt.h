// Every question corvid asks in words: a prompt at a fixed cell and one line
// typed right after it.
#pragma once
#include <cstdint>

namespace corvid {

// Writes the prompt, lets the user type at most min(size, 81) - 1
// characters after it, stores them zero-terminated in dest (room for size
// bytes) and puts the cursor back. Returns the code of the first typed
// character, or 13 when the line is empty.
int16_t prompt_line(int row, int col, uint8_t attr, const char* prompt, char* dest, int size);

}  // namespace corvid
