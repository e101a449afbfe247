/*
 * Compares files by identity after resolving the typed names, so other spellings, symbolic links
 * and hard links to one file all count as the same.
 */
#include "platform/pc/dos_same_file.h"

#include <sys/stat.h>

#include <string>

#include "platform/pc/dos_names.h"

namespace platform {

namespace {

// An empty or missing name fails here, so two missing names are never the same file.
bool stat_of(std::string_view name, struct stat* st) {
  std::string path = dos_resolve_path(name);
  return !path.empty() && ::stat(path.c_str(), st) == 0;
}

}  // namespace

bool dos_same_file(std::string_view a, std::string_view b) {
  struct stat st_a, st_b;
  return stat_of(a, &st_a) && stat_of(b, &st_b) && st_a.st_dev == st_b.st_dev && st_a.st_ino == st_b.st_ino;
}

bool dos_same_file_as_fd(std::string_view name, int fd) {
  struct stat st_name, st_fd;
  // A pipe or a terminal has no name a write could replace.
  return ::fstat(fd, &st_fd) == 0 && S_ISREG(st_fd.st_mode) && stat_of(name, &st_name) &&
         st_name.st_dev == st_fd.st_dev && st_name.st_ino == st_fd.st_ino;
}

}  // namespace platform
