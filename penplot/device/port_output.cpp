// PortOutput's writes and its end: the bytes on the plot's clock, and a
// device that is given the time to take what it was sent.
#include "penplot/device/port_output.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "penplot/device/plot_break.h"
#include "penplot/device/serial_line.h"

namespace penplot {

namespace {

std::string errno_text() {
  return std::strerror(errno);
}

}  // namespace

PortOutput::~PortOutput() {
  abandon();
}

bool PortOutput::write_fd(const uint8_t* data, std::size_t n, std::string* error) {
  PortStall& stall = stall_;
  while (n > 0) {
    if (plot_breaks() >= 2) {
      *error = "stopped";
      return false;
    }
    ssize_t w;
    if (kind_ == Kind::SOCKET)
      w = send(fd_, data, n, MSG_NOSIGNAL | MSG_DONTWAIT);
    else
      w = ::write(fd_, data, n);
    if (w > 0) {
      data += w;
      n -= static_cast<std::size_t>(w);
      sent_ += static_cast<uint64_t>(w);
      stall.progress();
      continue;
    }
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      // Standard output in a file blocks instead; only a break ends that.
      if (!stall.go_on(error)) return false;
      if (kind_ != Kind::STDOUT) {
        pollfd p{fd_, POLLOUT, 0};
        poll(&p, 1, WAIT_TICK_MS);
      }
      watch_->tick();
      continue;
    }
    *error = w == 0 ? std::string("the device took nothing") : errno_text();
    return false;
  }
  return true;
}

bool PortOutput::write(const uint8_t* data, std::size_t n, std::string* error) {
  if (kind_ == Kind::CLOSED) {
    *error = "not open";
    return false;
  }
  if (!watch_->count_bytes(n, error)) return false;
  switch (kind_) {
    case Kind::FILE:
      file_.write(std::string_view(reinterpret_cast<const char*>(data), n));
      if (file_.failed()) {
        *error = "the file cannot be written";
        return false;
      }
      sent_ += n;
      return true;
    case Kind::DISCARD: sent_ += n; return true;
    default: return write_fd(data, n, error);
  }
}

// The bytes given to the kernel that the device has not taken yet: a
// serial line's output queue, a connection's bytes the printer has not
// acknowledged. A FIFO's reader takes its bytes at its own pace, after us.
int PortOutput::queued() const {
  int n = 0;
  if (line_set_ || kind_ == Kind::SOCKET) {
    if (ioctl(fd_, TIOCOUTQ, &n) != 0) return 0;
  }
  return n;
}

bool PortOutput::drain(std::string* error) {
  PortStall& stall = stall_;
  if (!stall.failed().empty()) {
    *error = stall.failed();
    return false;
  }
  for (int left = queued(); left > 0;) {
    if (!stall.go_on(error)) return false;
    poll(nullptr, 0, WAIT_TICK_MS);
    watch_->tick();
    int now = queued();
    if (now < left) stall.progress();
    left = now;
  }
  // The last byte out of the line's own buffer.
  if (line_set_ && tcdrain(fd_) != 0 && errno != EINTR) {
    *error = "the line did not send its last bytes: " + errno_text();
    return false;
  }
  return true;
}

bool PortOutput::end_fd(bool keep, std::string* error) {
  std::string why;
  bool ok = drain(&why);
  if (!ok) {
    // What the device did not take is dropped: the next plot must not
    // start on half a command.
    dropped_ = std::min<uint64_t>(sent_, static_cast<uint64_t>(queued()));
    if (line_set_) tcflush(fd_, TCOFLUSH);
    if (keep) *error = why == "stopped" ? why : why + "; " + std::to_string(dropped_) + " bytes were not taken";
  }
  if (line_set_) {
    restore_serial_line(fd_, saved_line_);
    line_set_ = false;
  }
  if (kind_ == Kind::SOCKET && own_fd_ && ok && keep) {
    // A printer that reset the connection has not taken what it was sent.
    int so_error = 0;
    socklen_t len = sizeof so_error;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &so_error, &len) != 0) so_error = errno;
    if (so_error == 0 && shutdown(fd_, SHUT_WR) != 0) so_error = errno;
    if (so_error != 0) {
      *error = std::string("the connection did not end well: ") + std::strerror(so_error);
      ok = false;
    }
  } else if (kind_ == Kind::SOCKET && own_fd_) {
    shutdown(fd_, SHUT_WR);
  }
  if (own_fd_ && ::close(fd_) != 0 && errno != EINTR && ok && keep) {
    *error = "the device failed at the end: " + errno_text();
    ok = false;
  }
  fd_ = -1;
  own_fd_ = false;
  baud_ = 0;
  return ok;
}

bool PortOutput::close(std::string* error) {
  bool ok = true;
  switch (kind_) {
    case Kind::CLOSED: return true;
    case Kind::DISCARD: break;
    case Kind::FILE:
      ok = file_.commit();
      if (!ok) *error = "the file cannot be written";
      break;
    default: ok = end_fd(true, error); break;
  }
  kind_ = Kind::CLOSED;
  return ok;
}

void PortOutput::abandon() {
  if (kind_ == Kind::FILE) {
    file_.abandon();
  } else if (kind_ != Kind::CLOSED && kind_ != Kind::DISCARD) {
    std::string why;
    end_fd(false, &why);
  }
  kind_ = Kind::CLOSED;
}

}  // namespace penplot
