// One output a module writes to: a mapped DOS device (a serial line, a
// printer's device file, a FIFO, standard output, a network printer's raw
// port, or a regular file), or a file the module names itself. A regular
// file is written through a temporary file and renamed only when the plot
// ended well, as every output of the suite.
#pragma once
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "penplot/device/port_map.h"
#include "platform/pc/dos_file_writer.h"

namespace penplot {

class PortOutput {
 public:
  PortOutput() = default;
  ~PortOutput();
  PortOutput(const PortOutput&) = delete;
  PortOutput& operator=(const PortOutput&) = delete;

  // A mapped device. A serial device whose target is a terminal line is set
  // to baud_index, 8N1 and the target's flow control. False with "why" in
  // *error (the caller names the device).
  bool open_device(const PortTarget& target, bool serial, int baud_index, std::string* error);
  // A file by its DOS name, in the current folder.
  bool open_file(std::string_view dos_name, std::string* error);
  bool is_open() const { return kind_ != Kind::CLOSED; }

  // Every byte, or false with why: a failed write, or a break while the
  // device held the bytes back.
  bool write(const uint8_t* data, std::size_t n, std::string* error);
  // Sends what is pending and closes; a regular file takes its name now.
  bool close(std::string* error);
  // Closes without keeping a regular file's new contents; a serial line
  // drops what it has not sent yet.
  void abandon();

  uint64_t bytes_sent() const { return sent_; }
  // The line's baud when the output is a serial line, else 0.
  long line_baud() const { return baud_; }

 private:
  enum class Kind { CLOSED, FD, SOCKET, STDOUT, FILE };
  bool write_fd(const uint8_t* data, std::size_t n, std::string* error);
  void end_fd(bool drain);

  Kind kind_ = Kind::CLOSED;
  int fd_ = -1;
  bool line_set_ = false;
  struct termios saved_line_ = {};
  long baud_ = 0;
  uint64_t sent_ = 0;
  platform::DosFileWriter file_;
};

}  // namespace penplot
