/*
 * Puts the line open on a descriptor into raw mode at a speed picked by table index, and later
 * puts its old settings back. The caller holds the saved settings in between: set_serial_line
 * fills them before it changes the line, and restore_serial_line takes them afterwards.
 */
#include "penplot/device/serial_line.h"

#include <cerrno>

namespace penplot {

namespace {

struct Speed {
  long baud;
  speed_t code;
};
constexpr Speed SPEEDS[] = {{110, B110},   {150, B150},   {300, B300},   {600, B600},  {1200, B1200},
                            {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}};

}  // namespace

long baud_of_index(int index) {
  if (index < 0 || index >= static_cast<int>(sizeof SPEEDS / sizeof SPEEDS[0])) return -1;
  return SPEEDS[index].baud;
}

bool set_serial_line(int fd, int baud_index, FlowControl flow, struct termios* saved) {
  if (baud_of_index(baud_index) < 0) {
    errno = EINVAL;
    return false;
  }
  struct termios t;
  if (tcgetattr(fd, &t) != 0) return false;
  *saved = t;
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  // CLOCAL: a plotter that does not raise carrier still takes the bytes.
  t.c_cflag |= CS8 | CREAD | CLOCAL;
  // Both kinds of flow control are cleared before one is chosen, so that a setting left from the
  // line's earlier use cannot stay on beside it.
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if (flow == FlowControl::HARDWARE) t.c_cflag |= CRTSCTS;
  if (flow == FlowControl::XONXOFF) t.c_iflag |= IXON | IXOFF;
  const speed_t code = SPEEDS[baud_index].code;
  if (cfsetispeed(&t, code) != 0 || cfsetospeed(&t, code) != 0) return false;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

void restore_serial_line(int fd, const struct termios& saved) {
  tcsetattr(fd, TCSANOW, &saved);
}

}  // namespace penplot
