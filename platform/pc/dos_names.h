// DOS names on the host. A typed name is a host path: both '\' and '/'
// separate directories, a drive prefix is dropped, and where the exact name
// does not exist each part is matched without regard to case.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// The host path for a typed DOS name (see above). A name that does not exist
// keeps its last part as typed, so a new file is created with that name.
std::string dos_resolve_path(std::string_view typed);

// Whether the name's last part has something before its extension. DOS
// refused to open or create a file without one: an empty name, blanks, a
// drive alone, a directory alone ("SUB\"), ".SAV".
bool dos_name_has_base(std::string_view typed);

// The directory the running program was started from, as DOS reported a
// program's own path: the directory of /proc/self/exe, without a trailing
// slash. Empty when the host does not tell.
std::string dos_program_directory();

}  // namespace platform
