// Everything a module has open during a plot: DOS handles it created or
// opened by name, and the ports it drives through the BIOS, each a
// PortOutput on the host. A DOS device name leads where the user mapped it;
// any other name is a file in the current folder.
#pragma once
#include <sys/types.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "penplot/device/port_limits.h"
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

// A file the plot reads (the plot file, the configuration), which no
// output may replace.
struct OwnFile {
  dev_t dev;
  ino_t ino;
};
// The files of a name, and of standard input when it is a file (name "-").
bool own_file_of(const std::string& name, OwnFile* file);

// What the user set for the plot's outputs.
struct OutputRules {
  PortLimits limits;
  std::vector<OwnFile> own_files;
};

class DeviceOutputs {
 public:
  // baud_index: the block's, for a COM port opened by name.
  DeviceOutputs(const PortMap& ports, int baud_index, const OutputRules& rules = {})
      : ports_(ports), baud_index_(baud_index), own_files_(rules.own_files), watch_(rules.limits) {}

  // What is still open is dropped, without the callers' tick and notes,
  // which may be gone by then.
  ~DeviceOutputs();
  DeviceOutputs(const DeviceOutputs&) = delete;
  DeviceOutputs& operator=(const DeviceOutputs&) = delete;

  // The clock and the notes of the outputs' waits (see PortWatch).
  PortWatch& watch() { return watch_; }

  // The name penplot hands to init, which the module may open wherever it
  // leads ("-": standard output); any other file it opens must lie in the
  // current folder.
  void allow(const std::string& name) { allowed_ = name; }

  // A handle, or -1 with the DOS error in *code and what went wrong
  // noted (problem()).
  int open(const std::string& name, uint16_t* code);
  // The output behind a handle, nullptr when it is not open (noted).
  PortOutput* handle(int h);
  bool is_open(int h) const { return h >= FIRST_FILE_HANDLE && h < MAX_HANDLES && handles_[static_cast<std::size_t>(h)].out; }
  bool is_device(int h) const;
  bool close(int h);
  // The port a BIOS service drives (0 LPT1 .. 2 LPT3, or COM1 .. COM4 as
  // 0 .. 3 with serial), opened at its first use; nullptr, noted, when it
  // is not mapped or does not open. A serial port takes baud_index.
  PortOutput* bios_port(int number, bool serial, int baud_index);

  // At the end of the plot: what is still open is closed, and kept (a file
  // renamed into place) only when the plot went well. A file the module
  // closed before is renamed into place only now, and only then.
  bool close_all(bool keep);
  // Whether the module tried to write over a file the plot reads, and the
  // first such open ("it opened ..."), "" when it did not.
  bool refused_own_file() const { return !own_file_problem_.empty(); }
  const std::string& own_file_problem() const { return own_file_problem_; }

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
  bool open_target(PortOutput* out, const std::string& name, int index, bool serial, int baud_index,
                   std::string* why);
  bool is_own_file(const std::string& path) const;
  uint64_t bytes_open() const;
  bool end_slot(Slot* slot, bool keep);

  const PortMap& ports_;
  int baud_index_;
  std::vector<OwnFile> own_files_;
  // Before the outputs, which use it to their end.
  PortWatch watch_;
  std::array<Slot, MAX_HANDLES> handles_;
  std::array<Slot, 7> bios_;  // LPT1-LPT3, COM1-COM4
  std::vector<Slot> closed_files_;  // closed by the module, kept at the end
  std::string own_file_problem_;
  uint64_t sent_before_ = 0;
  std::string problem_;
  std::string opened_;
  std::string allowed_;
};

}  // namespace penplot
