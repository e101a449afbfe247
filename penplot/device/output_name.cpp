/*
 * Chooses the name init is given, then offers two checks on it that fill *error only when they
 * return false. Both look the name up as a DOS device first: a mapped port is judged by its
 * target, any other name as a file path.
 */
#include "penplot/device/output_name.h"

#include <cstring>

namespace penplot {

std::string init_output_name(const drivers::drvdata& block, const std::string& input, const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  static const char* const standard[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
  // Unsigned, so that a typed name starting with a byte of 0x80 or more is not negative and cannot
  // index standard[].
  const unsigned char first = static_cast<unsigned char>(block.device()[0]);
  if (first < 5) return standard[first];
  if (first == 5) {
    std::string base = input == "-" ? "PENPLOT" : input;
    std::size_t dot = base.rfind('.');
    // Only a dot in the last path component is cut: "a.b/fig.plt" gives "a.b/fig.OUT", "a.b/fig"
    // gives "a.b/fig.OUT".
    if (dot != std::string::npos && base.find_first_of("/\\", dot) == std::string::npos) base.resize(dot);
    return base + ".OUT";
  }
  const char* text = block.device();
  // Bounded, as a text filling the field has no closing null.
  return std::string(text, strnlen(text, drivers::DEVICE_LEN));
}

const char* const OWN_FILE_WHY = "a file this plot reads; nothing written";

bool output_spares_inputs(const std::string& name, const PortMap& ports, const std::vector<OwnFile>& own_files,
                          std::string* error) {
  std::string path = name;
  int index = dos_device_index(name);
  if (index >= 0) {
    const PortTarget* target = ports.find(index);
    // An unmapped port passes here; output_is_mapped refuses it.
    if (target == nullptr || target->kind != TargetKind::PATH) return true;
    path = target->path;
  }
  OwnFile out;
  if (path == "-" || !own_file_of(path, &out)) return true;
  for (const OwnFile& f : own_files) {
    // Device and inode together identify a file, whatever path led to it.
    if (f.dev != out.dev || f.ino != out.ino) continue;
    *error = "the output " + (index >= 0 ? name + " (" + path + ")" : name) + " is " + OWN_FILE_WHY;
    return false;
  }
  return true;
}

bool output_is_mapped(const std::string& name, const PortMap& ports, std::string* error) {
  int index = dos_device_index(name);
  if (index < 0 || ports.find(index) != nullptr) return true;
  std::string dev = DOS_DEVICE_NAMES[static_cast<std::size_t>(index)];
  *error = "the device's output " + dev + " leads nowhere on this computer; map it with --port " + dev +
           "=TARGET (a serial line such as /dev/ttyUSB0, a printer such as /dev/usb/lp0, a file, - or "
           "tcp:HOST:PORT), or once with a line " + dev + "=TARGET in " +
           (ports_file_path().empty() ? std::string("the ports file") : ports_file_path());
  return false;
}

}  // namespace penplot
