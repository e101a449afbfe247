// Whether a program could write to a DOS name, found out the way DOS
// programs did it: by opening the name for writing. Nothing in the file
// changes, and a file made only for the test does not stay behind.
#pragma once
#include <string_view>

namespace platform {

// Opens the typed name (see dos_resolve_path) for writing without truncating
// it, creating it when it does not exist, and closes it again; a file the
// test created is removed. A device or FIFO is opened without waiting, so a
// FIFO nobody reads, like a directory or a name that cannot be made, fails.
bool dos_can_open_for_writing(std::string_view typed_name);

}  // namespace platform
