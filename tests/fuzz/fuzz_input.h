// What the fuzz targets share: the bytes of one run as a file that a reader
// opens by name, and as a script of keys.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/keys.h"

namespace fuzz {

// A directory of this process's own, made at first use, then the current
// directory (the programs' typed names are short and relative), and removed
// at exit.
const std::string& scratch_dir();
// Empties the scratch directory, so that no file of one run reaches the next.
void clear_scratch_dir();
// Writes the bytes as `name` in the scratch directory; returns its path.
std::string write_scratch_file(const std::string& name, const uint8_t* data, size_t size);
// The names of the regular files in the scratch directory, sorted.
std::vector<std::string> scratch_files();

// Keys from bytes, as the BIOS reported them: a 0 byte and the byte after it
// are one extended key (character 0 and that scan code), any other byte is
// the key that types it.
std::vector<platform::KeyEvent> keys_of_bytes(const uint8_t* data, size_t size);

// The fuzz input cut in two at its first occurrence of the separator "\xFF\xFF":
// the head (a file) and the tail (keys). Without a separator all is head.
struct SplitInput {
  const uint8_t* head;
  size_t head_size;
  const uint8_t* tail;
  size_t tail_size;
};
SplitInput split_input(const uint8_t* data, size_t size);

}  // namespace fuzz

namespace platform {
class TextScreen;
}

namespace fuzz {

// Aborts unless the cursor stands on the 80 x 25 page (column 80 being the
// hidden position).
void check_screen(const platform::TextScreen& screen);

}  // namespace fuzz
