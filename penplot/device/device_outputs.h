// Everything a module has open during a plot: DOS handles it created or
// opened by name, and the ports it drives through the BIOS, each a
// PortOutput on the host. A DOS device name leads where the user mapped it;
// any other name is a file in the current folder.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "penplot/device/port_map.h"
#include "penplot/device/port_output.h"

namespace penplot {

// DOS kept 0 to 4 for the console, the auxiliary port and the printer.
constexpr int FIRST_FILE_HANDLE = 5;
constexpr int MAX_HANDLES = 20;

// DOS error codes the services answer with.
constexpr uint16_t DOS_FILE_NOT_FOUND = 2;
constexpr uint16_t DOS_TOO_MANY_OPEN = 4;
constexpr uint16_t DOS_ACCESS_DENIED = 5;
constexpr uint16_t DOS_INVALID_HANDLE = 6;
constexpr uint16_t DOS_WRITE_FAULT = 0x1D;

class DeviceOutputs {
 public:
  // baud_index: the block's, for a COM port opened by name.
  DeviceOutputs(const PortMap& ports, int baud_index) : ports_(ports), baud_index_(baud_index) {}

  // The name penplot hands to init, which the module may open wherever it
  // leads; any other file it opens must lie in the current folder.
  void allow(const std::string& name) { allowed_ = name; }

  // A handle, or -1 with the DOS error in *code and what went wrong
  // noted (problem()).
  int open(const std::string& name, uint16_t* code);
  // The output behind a handle, nullptr when it is not open (noted).
  PortOutput* handle(int h);
  bool is_open(int h) const { return h >= FIRST_FILE_HANDLE && h < MAX_HANDLES && handles_[static_cast<std::size_t>(h)].out; }
  bool is_device(int h) const;
  // Frees the handle; what it led to is ended with the others by close_all.
  bool close(int h);
  // The port a BIOS service drives (0 LPT1 .. 2 LPT3, or COM1 .. COM4 as
  // 0 .. 3 with serial), opened at its first use; nullptr, noted, when it
  // is not mapped or does not open. A serial port takes baud_index.
  PortOutput* bios_port(int number, bool serial, int baud_index);

  // At the end of the plot: what is still open is closed, and kept (a file
  // renamed into place) only when the plot went well.
  bool close_all(bool keep);

  uint64_t bytes_sent() const { return sent_before_ + bytes_open(); }
  // The last thing that went wrong with an output, for the message when
  // the module then fails; "" when nothing did.
  const std::string& problem() const { return problem_; }
  void note(const std::string& what) { problem_ = what; }
  // The names opened, for -v.
  const std::string& opened() const { return opened_; }

 private:
  struct Slot {
    std::unique_ptr<PortOutput> out;
    std::string name;
    bool device = false;
  };
  bool open_into(Slot* slot, const std::string& name, bool serial_bios, int baud_index);
  uint64_t bytes_open() const;
  bool end_slot(Slot* slot, bool keep);

  const PortMap& ports_;
  int baud_index_;
  std::array<Slot, MAX_HANDLES> handles_;
  std::array<Slot, 7> bios_;  // LPT1-LPT3, COM1-COM4
  std::vector<Slot> closed_;  // closed by the module, ended with the plot
  uint64_t sent_before_ = 0;
  std::string problem_;
  std::string opened_;
  std::string allowed_;
};

}  // namespace penplot
