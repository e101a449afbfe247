#include "penplot/device/port_output.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "penplot/device/plot_break.h"
#include "penplot/device/serial_line.h"

namespace penplot {

namespace {

constexpr int STOP_GRACE_MS = 2000;

std::string errno_text() {
  return std::strerror(errno);
}

// A connection to a network printer's raw port, the first address that answers.
int connect_tcp(const std::string& host, const std::string& port, std::string* error) {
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
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
    *error = "cannot connect to " + host + ":" + port + ": " + errno_text();
    close(fd);
    fd = -1;
  }
  freeaddrinfo(found);
  return fd;
}

}  // namespace

PortOutput::~PortOutput() {
  abandon();
}

bool PortOutput::open_device(const PortTarget& target, bool serial, int baud_index, std::string* error) {
  abandon();
  sent_ = 0;
  switch (target.kind) {
    case TargetKind::NONE: *error = "not mapped"; return false;
    case TargetKind::STDOUT: kind_ = Kind::STDOUT; fd_ = STDOUT_FILENO; return true;
    case TargetKind::TCP:
      fd_ = connect_tcp(target.host, target.port, error);
      if (fd_ < 0) return false;
      kind_ = Kind::SOCKET;
      return true;
    case TargetKind::PATH: break;
  }
  struct stat st;
  if (stat(target.path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
    // A regular file, new or old: replaced whole, or not at all.
    if (!file_.open(target.path, false)) {
      *error = target.path + " cannot be written";
      return false;
    }
    kind_ = Kind::FILE;
    return true;
  }
  if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    *error = target.path + " is neither a device, a FIFO nor a regular file";
    return false;
  }
  // Without O_NONBLOCK a FIFO nobody reads, or a line waiting for carrier,
  // would hold the open for ever.
  fd_ = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    *error = target.path + ": " + (errno == ENXIO && S_ISFIFO(st.st_mode) ? "nobody reads the FIFO" : errno_text());
    return false;
  }
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  kind_ = Kind::FD;
  if (serial && isatty(fd_)) {
    if (!set_serial_line(fd_, baud_index, target.flow, &saved_line_)) {
      *error = target.path + ": the serial line cannot be set to " +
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

bool PortOutput::open_file(std::string_view dos_name, std::string* error) {
  abandon();
  sent_ = 0;
  if (!file_.open(dos_name, false)) {
    *error = std::string(dos_name) + " cannot be written";
    return false;
  }
  kind_ = Kind::FILE;
  return true;
}

bool PortOutput::write_fd(const uint8_t* data, std::size_t n, std::string* error) {
  while (n > 0) {
    // Once the user asked to stop, the end of the plot (term's last bytes)
    // gets a moment to go out, but a device that takes nothing no longer
    // holds penplot.
    if (plot_break_requested()) {
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, STOP_GRACE_MS) <= 0) {
        *error = "stopped";
        return false;
      }
    }
    ssize_t w = kind_ == Kind::SOCKET ? send(fd_, data, n, MSG_NOSIGNAL) : ::write(fd_, data, n);
    if (w < 0 && errno == EINTR) {
      if (plot_break_requested()) {
        *error = "stopped";
        return false;
      }
      continue;
    }
    if (w <= 0) {
      *error = errno_text();
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
    sent_ += static_cast<uint64_t>(w);
  }
  return true;
}

bool PortOutput::write(const uint8_t* data, std::size_t n, std::string* error) {
  switch (kind_) {
    case Kind::CLOSED: *error = "not open"; return false;
    case Kind::FILE:
      file_.write(std::string_view(reinterpret_cast<const char*>(data), n));
      if (file_.failed()) {
        *error = "the file cannot be written";
        return false;
      }
      sent_ += n;
      return true;
    default: return write_fd(data, n, error);
  }
}

void PortOutput::end_fd(bool drain) {
  if (line_set_) {
    // A plot cut short leaves no half-sent commands queued for the next one.
    if (drain)
      tcdrain(fd_);
    else
      tcflush(fd_, TCOFLUSH);
    restore_serial_line(fd_, saved_line_);
    line_set_ = false;
  }
  if (kind_ == Kind::SOCKET) shutdown(fd_, SHUT_WR);
  if (kind_ != Kind::STDOUT) ::close(fd_);
  fd_ = -1;
  baud_ = 0;
}

bool PortOutput::close(std::string* error) {
  bool ok = true;
  switch (kind_) {
    case Kind::CLOSED: return true;
    case Kind::FILE:
      ok = file_.commit();
      if (!ok) *error = "the file cannot be written";
      break;
    default: end_fd(!plot_break_requested()); break;
  }
  kind_ = Kind::CLOSED;
  return ok;
}

void PortOutput::abandon() {
  if (kind_ == Kind::FILE) file_.abandon();
  else if (kind_ != Kind::CLOSED) end_fd(false);
  kind_ = Kind::CLOSED;
}

}  // namespace penplot
