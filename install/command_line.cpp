#include "install/command_line.h"

#include <cstring>

#include "suite_version.h"

namespace install {

namespace {

const char USAGE[] =
    "Usage: install [/c] [FILE]\n"
    "Configures one printer or plotter for the plotting programs, in a terminal\n"
    "of at least 80 x 25.\n"
    "\n"
    "  /c           start with the device menu (the first argument only)\n"
    "  FILE         the configuration file to read and write (default: INSTALL.CNF\n"
    "               in the program's folder); .CNF is added to a name without one\n"
    "  --help       this text\n"
    "  --version    the version\n"
    "\n"
    "An argument of / or - and letters only (/c, /x, -x) is a switch. One that\n"
    "begins with / is a configuration name when it holds a further / or names an\n"
    "existing file.\n"
    "\n"
    "Exit status: 0 left normally, 1 Ctrl-C, a signal or a fatal error (the\n"
    "configuration could not be read or written). No argument is refused, so 2\n"
    "(bad usage) does not occur.\n";

}  // namespace

// Compared whole rather than through getopt_long, which would take "--hel"
// for "--help" and read "-x" as an option of its own: every argument but
// these two words means what it meant to the old program.
bool info_option(int argc, const char* const* argv, std::string* text) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      *text = USAGE;
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      *text = "install " SUITE_VERSION "\n";
      return true;
    }
  }
  return false;
}

}  // namespace install
