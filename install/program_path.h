// The program's own directory, where the library and the default
// configuration file are looked up: it ends in its separator, or is empty
// for the current directory. main sets it at start.
#pragma once

namespace install {

extern char path[80];

}  // namespace install
