// A save file: the whole chart state as Save writes it and Xtract reads it
// back. Numbers and quoted texts in a fixed order, a Ctrl-Z at the end.
#pragma once
#include <string_view>

#include "corvid/state/chart_state.h"
#include "platform/pc/dos_files.h"

namespace corvid {

// Every setting and all five data sets, then the Ctrl-Z that ends the file.
void write_save_file(platform::DosFileWriter& out, const ChartState& state);

// Reads the file over the state given, which keeps every value the file does
// not bring (a number that does not convert, or one the file ends before).
// False when the file is no save file or holds a count or code that the
// program cannot use; the state given is then partly overwritten, so the
// caller reads into a copy.
bool read_save_file(platform::DosFileReader& file, ChartState& state);

// How restoring a named save file ended.
enum class SaveFileRestore { Restored, CannotOpen, Invalid };

// Opens the named file (at most FILE_READ_MAX bytes) and reads it over a
// copy of the state given, which takes the copy only when the file is valid.
SaveFileRestore restore_save_file(std::string_view name, ChartState& state);

}  // namespace corvid
