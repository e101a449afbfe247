#include "platform/pc/dos_same_file.h"

#include <sys/stat.h>

#include <string>

#include "platform/pc/dos_names.h"

namespace platform {

bool dos_same_file(std::string_view a, std::string_view b) {
  std::string path_a = dos_resolve_path(a), path_b = dos_resolve_path(b);
  struct stat st_a, st_b;
  return !path_a.empty() && !path_b.empty() && ::stat(path_a.c_str(), &st_a) == 0 &&
         ::stat(path_b.c_str(), &st_b) == 0 && st_a.st_dev == st_b.st_dev && st_a.st_ino == st_b.st_ino;
}

}  // namespace platform
