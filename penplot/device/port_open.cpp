// PortOutput's opens: a mapped target (a path, standard output, a network
// printer), a file the module names, NUL.
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "penplot/device/port_output.h"
#include "penplot/device/serial_line.h"
#include "platform/pc/dos_link_rule.h"
#include "platform/pc/dos_names.h"

namespace penplot {

namespace {

std::string errno_text() {
  return std::strerror(errno);
}

// A connection to a network printer's raw port, the first address that
// answers; a printer that does not answer (a full listen backlog drops the
// request) is waited on as a device that takes nothing.
int connect_tcp(const std::string& host, const std::string& port, const PortWatch& watch, const std::string& name,
                std::string* error) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (rc != 0) {
    *error = std::string("cannot find ") + host + ":" + port + ": " + gai_strerror(rc);
    return -1;
  }
  int fd = -1;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    std::string why;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
    if (errno == EINPROGRESS) {
      PortStall stall(watch, name);
      while (true) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, WAIT_TICK_MS) > 0) {
          int so_error = 0;
          socklen_t len = sizeof so_error;
          if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &so_error, &len) != 0) so_error = errno;
          if (so_error == 0) break;
          why = std::strerror(so_error);
          break;
        }
        watch.tick();
        if (!stall.go_on(&why)) break;
      }
      if (why.empty()) break;
    } else {
      why = errno_text();
    }
    *error = "cannot connect to " + host + ":" + port + ": " + why;
    close(fd);
    fd = -1;
    if (why == "stopped") break;
  }
  freeaddrinfo(found);
  return fd;
}

// The kernel's folders of devices and of its own state, where no file of
// ours belongs.
bool in_system_folder(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  char real[PATH_MAX];
  if (realpath(dir.c_str(), real) == nullptr) return false;
  auto within = [&](const char* folder) {
    std::size_t n = std::strlen(folder);
    return std::strncmp(real, folder, n) == 0 && (real[n] == '\0' || real[n] == '/');
  };
  // /dev/shm is the one folder for files among the devices.
  if (within("/dev/shm")) return false;
  return within("/dev") || within("/proc") || within("/sys");
}

}  // namespace

bool PortOutput::open_device(const PortTarget& target, bool serial, int baud_index, std::string* error) {
  abandon();
  sent_ = dropped_ = 0;
  stall_.restart(name_);
  switch (target.kind) {
    case TargetKind::NONE: *error = "not mapped"; return false;
    case TargetKind::STDOUT: return open_stdout(error);
    case TargetKind::TCP:
      fd_ = connect_tcp(target.host, target.port, *watch_, name_, error);
      if (fd_ < 0) return false;
      kind_ = Kind::SOCKET;
      own_fd_ = true;
      return true;
    case TargetKind::PATH: break;
  }
  return open_path(target, serial, baud_index, error);
}

bool PortOutput::open_path(const PortTarget& target, bool serial, int baud_index, std::string* error) {
  std::string path;
  if (!platform::dos_follow_links(target.path, &path)) {
    *error = target.path + ": " +
             (errno == EACCES ? std::string("a link another user put in a shared folder, not followed") : errno_text());
    return false;
  }
  struct stat st;
  const bool exists = stat(path.c_str(), &st) == 0;
  const bool device = exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
  if (!device && in_system_folder(path)) {
    // A device that is not plugged in must not become a file in /dev that
    // takes the plot and, next time, the device's name.
    *error = path + (exists ? " is no device" : " does not exist") + "; there penplot writes only to a device";
    return false;
  }
  if (!exists || S_ISREG(st.st_mode)) {
    // A regular file, new or old: replaced whole, or not at all.
    errno = 0;
    if (!file_.open(path, false)) {
      *error = path + " cannot be written" + (errno != 0 ? ": " + errno_text() : "");
      return false;
    }
    kind_ = Kind::FILE;
    return true;
  }
  if (!device) {
    *error = path + " is neither a device, a FIFO nor a regular file";
    return false;
  }
  // Without O_NONBLOCK a FIFO nobody reads, or a line waiting for carrier,
  // would hold the open for ever; the writes stay without it, on the clock.
  fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0) {
    *error = path + ": " + (errno == ENXIO && S_ISFIFO(st.st_mode) ? "nobody reads the FIFO" : errno_text());
    return false;
  }
  kind_ = Kind::FD;
  own_fd_ = true;
  if (serial && isatty(fd_)) {
    if (!set_serial_line(fd_, baud_index, target.flow, &saved_line_)) {
      *error = path + ": the serial line cannot be set to " +
               (baud_of_index(baud_index) < 0 ? "baud index " + std::to_string(baud_index)
                                              : std::to_string(baud_of_index(baud_index)) + " baud") +
               ": " + errno_text();
      abandon();
      return false;
    }
    line_set_ = true;
    baud_ = baud_of_index(baud_index);
  }
  return true;
}

bool PortOutput::open_stdout(std::string*) {
  struct stat st;
  if (fstat(STDOUT_FILENO, &st) == 0 && S_ISSOCK(st.st_mode)) {
    kind_ = Kind::SOCKET;  // sent to without waiting, MSG_DONTWAIT
    fd_ = STDOUT_FILENO;
    return true;
  }
  if (fstat(STDOUT_FILENO, &st) == 0 && !S_ISREG(st.st_mode)) {
    // A description of its own, to make non-blocking without changing
    // the one the shell shares with others.
    fd_ = ::open("/proc/self/fd/1", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) {
      kind_ = Kind::FD;
      own_fd_ = true;
      return true;
    }
  }
  // A file takes every byte at once.
  kind_ = Kind::STDOUT;
  fd_ = STDOUT_FILENO;
  return true;
}

bool PortOutput::open_file(std::string_view dos_name, std::string* error) {
  abandon();
  sent_ = dropped_ = 0;
  // A module names files: a device, a FIFO or a folder of that name is
  // not one, and is mapped as a port if the user wants it written.
  std::string path;
  struct stat st;
  if (platform::dos_follow_links(platform::dos_resolve_path(dos_name), &path) &&
      ((stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) || in_system_folder(path))) {
    *error = std::string(dos_name) + " is no file in a folder for files";
    return false;
  }
  errno = 0;
  if (!file_.open(dos_name, false)) {
    *error = std::string(dos_name) + " cannot be written" + (errno != 0 ? ": " + errno_text() : "");
    return false;
  }
  kind_ = Kind::FILE;
  return true;
}

void PortOutput::open_discard() {
  abandon();
  sent_ = dropped_ = 0;
  kind_ = Kind::DISCARD;
}

}  // namespace penplot
