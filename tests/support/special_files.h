// Names in a test directory that lead to what is not a regular file: a
// directory, a FIFO, a socket, links to the host's devices, and (only when
// the tests run as root) device nodes of their own.
#pragma once
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace corvid_test {

inline bool running_as_root() { return ::geteuid() == 0; }

inline bool make_fifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

// A socket bound to the path; the name stays when it is closed.
inline bool make_socket(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// Root only: a device node with the host's numbers for it (1,3 is the null
// device, 1,5 the zero device; 7,0 the first loop device, a block device).
inline bool make_device(const std::string& path, mode_t kind, unsigned major, unsigned minor) {
  return ::mknod(path.c_str(), kind | 0666, ::makedev(major, minor)) == 0;
}

// The kind of what the name itself is (S_IFREG, S_IFLNK, ...), 0 if nothing.
inline mode_t kind_of(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

}  // namespace corvid_test
