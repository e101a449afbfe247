// Where the DOS devices a module opens lead on this computer: LPT1 to LPT3,
// PRN, COM1 to COM4 and AUX, each mapped by the user to a device file, a
// regular file, standard output or a network printer's raw port, on the
// command line (--port NAME=TARGET) or once in the ports file.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace penplot {

enum class TargetKind { NONE, PATH, STDOUT, TCP };

// How a serial line paces the sender: hardware handshake unless the target
// asks for XON/XOFF or for nothing.
enum class FlowControl { HARDWARE, XONXOFF, NONE };

struct PortTarget {
  TargetKind kind = TargetKind::NONE;
  std::string path;  // PATH: a device file or a regular file
  std::string host;  // TCP
  std::string port;  // TCP: a number or a service name
  FlowControl flow = FlowControl::HARDWARE;
  std::string text;  // as the user wrote it, for messages
};

// The DOS device names in a fixed order; PRN and AUX are names of their own
// that fall back to LPT1 and COM1 when not mapped themselves, as DOS had them.
constexpr std::array<const char*, 9> DOS_DEVICE_NAMES = {"LPT1", "LPT2", "LPT3", "PRN",  "COM1",
                                                         "COM2", "COM3", "COM4", "AUX"};

// The index in DOS_DEVICE_NAMES of a name a module opens ("com1", "LPT1:"),
// -1 when it names a file.
int dos_device_index(std::string_view name);
bool is_serial_device(int index);

// "tcp:HOST:PORT", "-", or a path, each optionally followed by ",xonxoff",
// ",none" or ",rtscts". False with the reason in *error.
bool parse_port_target(std::string_view text, PortTarget* target, std::string* error);

class PortMap {
 public:
  // "NAME=TARGET"; a later assignment of a name replaces an earlier one.
  bool assign(std::string_view assignment, std::string* error);
  // The target a device name leads to, through PRN and AUX's fallback;
  // nullptr when it is not mapped.
  const PortTarget* find(int index) const;

  // The ports file: one NAME=TARGET a line, blank lines and lines starting
  // with '#' passed over. A missing file maps nothing; a bad line fails
  // with "FILE:LINE: why".
  bool read_file(const std::string& path, std::string* error);
  // The same for the text of such a file, named name in the messages.
  bool read_text(std::string_view text, const std::string& name, std::string* error);

 private:
  std::array<PortTarget, DOS_DEVICE_NAMES.size()> targets_;
};

// $XDG_CONFIG_HOME/penplot/ports, or ~/.config/penplot/ports; "" when
// neither variable says where.
std::string ports_file_path();

}  // namespace penplot
