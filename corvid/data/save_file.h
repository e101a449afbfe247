// Save and Xtract: the whole chart state to a save file and back.
#pragma once

namespace corvid {

// Asks for a name and writes every setting and all five data sets to it,
// replacing a file of that name only once the new one is complete.
void save_command();
// Asks for a name and replaces the state with the file's, then redraws the
// main screen. A file that is not a save file, or holds a count or code
// that the program cannot use, is refused and the state stays as it was.
void xtract_command();

}  // namespace corvid
