/*
 * Probes with at most two opens: a plain one, then a creating one only when the first reports that
 * nothing is there.
 */
#include "platform/pc/dos_write_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/pc/dos_files.h"

namespace platform {

bool dos_can_open_for_writing(std::string_view typed_name) {
  std::string path = dos_resolve_path(typed_name);
  if (path.empty()) return false;
  // Without O_TRUNC the contents survive; O_NOCTTY keeps a terminal from becoming the controlling
  // one.
  constexpr int mode = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), mode);
  bool created = false;
  if (fd < 0 && errno == ENOENT) {
    // O_EXCL: only a file this call made is ever removed below.
    fd = ::open(path.c_str(), mode | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
  }
  if (fd < 0) return false;
  ::close(fd);
  if (created) ::unlink(path.c_str());
  return true;
}

}  // namespace platform
