// Xtract: the chart state replaced by a save file's.
#pragma once

namespace corvid {

// Asks for a name and replaces the state with the file's, then redraws the
// main screen. A file that is not a save file, or holds a count or code
// that the program cannot use, is refused and the state stays as it was.
void xtract_command();

// The same for a name already known (the one given at start): what follows
// the question.
void xtract_file(const char* name);

}  // namespace corvid
