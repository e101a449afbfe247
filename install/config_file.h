// The configuration file: the configured driver module as the plotting
// programs load it, a little-endian length word N and then the first N bytes
// of the module image. Nothing else is in it; bytes after the image are
// neither read nor written back.
#pragma once

namespace install {

constexpr int CNF_SIZE = 80;

// The file's name, "INSTALL.CNF" unless the command line named one, and the
// directory in front of it: the program's, or empty when the given name
// carries its own way to its place.
extern char cnfname[CNF_SIZE];
extern char cnfpath[CNF_SIZE];

// Upper-cases the name in place, without its leading blanks, and appends ext
// unless the name's last part already has an extension. Returns the position
// where the extension starts. The buffer must have room for ext.
int addext(char* name, const char* ext);

// Takes a configuration name from the command line: addext with ".CNF"
// into cnfname; cnfpath is emptied when the name holds a directory or a
// drive ('\', '/' or ':'). A name or specification that does not fit in 79
// characters is fatal ("Unable to open" and the whole name), so no other
// file is ever read or written in its place.
void SetCnfName(const char* name);

// A file's full name as the program keeps it: 79 characters and a NUL.
struct FileSpec {
  char text[80];
  operator const char*() const { return text; }
};

// cnfpath + cnfname, cut to fit.
FileSpec CnfSpec();

// Reads the configuration into the module buffer. 1 when a whole image of at
// least a parameter block with its "DR" mark was read; 0, silently, for a
// file that is missing, not a regular file, longer than any configuration,
// short, or unmarked.
int ReadPP();

// Offers to save the changed configuration. -1: Esc at the question, 0:
// nothing written (nothing loaded or changed, or the answer no), 1: written.
// Where the name holds something that is not a configuration file, it asks
// first whether to replace it ("No" unless told).
// The old file is replaced only once the new one is written whole; a failed
// write is fatal and leaves the old file as it was.
int InstallPP();

}  // namespace install
