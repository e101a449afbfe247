// One output a module writes to: a mapped DOS device (a serial line, a
// printer's device file, a FIFO, standard output, a network printer's raw
// port, or a regular file), a file the module names itself, or NUL. A
// regular file is written through a temporary file and renamed only when
// the plot ended well, as every output of the suite. A device is written
// without blocking, on the clock of the plot's PortWatch: the progress goes
// on while it waits, a device that takes nothing is told of and, past the
// timeout, fails the plot, and Ctrl-C ends the wait.
#pragma once
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "penplot/device/port_limits.h"
#include "penplot/device/port_map.h"
#include "platform/pc/dos_file_writer.h"

namespace penplot {

class PortOutput {
 public:
  // An output on a watch of its own, with the default limits.
  PortOutput() = default;
  // watch: the plot's, shared by all its outputs; name: the DOS device or
  // file, for the messages.
  PortOutput(PortWatch* watch, std::string name) : watch_(watch), name_(std::move(name)), stall_(*watch_, name_) {}
  ~PortOutput();
  PortOutput(const PortOutput&) = delete;
  PortOutput& operator=(const PortOutput&) = delete;

  // A mapped device. A serial device whose target is a terminal line is set
  // to baud_index, 8N1 and the target's flow control. A path under /dev
  // must be a device or a FIFO there; any other path that does not exist is
  // created as a file. False with "why" in *error (the caller names the
  // device).
  bool open_device(const PortTarget& target, bool serial, int baud_index, std::string* error);
  // A file by its DOS name, in the current folder: a new one, or a regular
  // file replaced.
  bool open_file(std::string_view dos_name, std::string* error);
  // NUL: takes every byte and keeps none.
  void open_discard();
  bool is_open() const { return kind_ != Kind::CLOSED; }
  bool is_file() const { return kind_ == Kind::FILE; }

  // Every byte, or false with why: a failed write, the plot's bound of
  // bytes, a device that took nothing for the timeout, or a stop.
  bool write(const uint8_t* data, std::size_t n, std::string* error);
  // Waits (within the timeout) until the device has taken what is queued,
  // then closes; a regular file takes its name now. False with why when the
  // device failed or did not take it all.
  bool close(std::string* error);
  // Closes without keeping a regular file's new contents. What a device
  // was given still goes out while it takes it (the pen-up at the end of a
  // stopped plot), within the grace after a stop or the timeout; the rest
  // is dropped, so the next plot does not start on half a command.
  void abandon();

  // The bytes the device took: once it is closed, less what was dropped.
  uint64_t bytes_sent() const { return sent_ - dropped_; }
  // The line's baud when the output is a serial line, else 0.
  long line_baud() const { return baud_; }

 private:
  enum class Kind { CLOSED, FD, SOCKET, STDOUT, FILE, DISCARD };
  bool open_path(const PortTarget& target, bool serial, int baud_index, std::string* error);
  bool open_stdout(std::string* error);
  bool write_fd(const uint8_t* data, std::size_t n, std::string* error);
  int queued() const;
  bool drain(std::string* error);
  bool end_fd(bool keep, std::string* error);

  PortWatch own_watch_;
  PortWatch* watch_ = &own_watch_;
  std::string name_ = "the output";
  PortStall stall_{*watch_, name_};
  Kind kind_ = Kind::CLOSED;
  int fd_ = -1;
  bool own_fd_ = false;
  bool line_set_ = false;
  struct termios saved_line_ = {};
  long baud_ = 0;
  uint64_t sent_ = 0;
  uint64_t dropped_ = 0;
  platform::DosFileWriter file_;
};

}  // namespace penplot
