// The ports file and --port on arbitrary text: a text is read whole or
// refused naming its line; every name it maps leads to a target that reads
// back as itself from the text the user wrote, PRN and AUX fall back as they
// should, and an output that leads nowhere says how to map it.
#include <cstdlib>
#include <string>
#include <string_view>

#include "penplot/device/output_name.h"
#include "penplot/device/port_map.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool same_target(const penplot::PortTarget& a, const penplot::PortTarget& b) {
  return a.kind == b.kind && a.path == b.path && a.host == b.host && a.port == b.port && a.flow == b.flow &&
         a.text == b.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  penplot::PortMap ports;
  std::string error;
  if (!ports.read_text(text, "ports", &error)) {
    // "ports:LINE: why", the line one the text has.
    std::size_t colon = error.find(':', 6);
    if (error.rfind("ports:", 0) != 0 || colon == std::string::npos || colon == 6) std::abort();
    const long line = std::strtol(error.c_str() + 6, nullptr, 10);
    if (line < 1 || static_cast<std::size_t>(line) > size + 1 || error.size() <= colon + 2) std::abort();
  }
  // The file read from disk says the same.
  penplot::PortMap from_file;
  std::string file_error;
  const std::string path = fuzz::write_scratch_file("ports", data, size);
  if (from_file.read_file(path, &file_error) != error.empty()) std::abort();

  for (int i = 0; i < static_cast<int>(penplot::DOS_DEVICE_NAMES.size()); ++i) {
    const std::string name = penplot::DOS_DEVICE_NAMES[static_cast<std::size_t>(i)];
    if (penplot::dos_device_index(name + ":") != i) std::abort();
    const penplot::PortTarget* t = ports.find(i);
    std::string why;
    if (penplot::output_is_mapped(name, ports, &why) != (t != nullptr)) std::abort();
    if (t == nullptr) {
      if (why.find("--port " + name + "=TARGET") == std::string::npos) std::abort();
      continue;
    }
    if (t->kind == penplot::TargetKind::NONE) std::abort();
    // The target as the user wrote it reads back as the same target.
    penplot::PortTarget again;
    if (!penplot::parse_port_target(t->text, &again, &why) || !same_target(*t, again)) std::abort();
    penplot::PortMap assigned;
    if (!assigned.assign(name + "=" + t->text, &why) || !same_target(*assigned.find(i), *t)) std::abort();
    if (t->kind == penplot::TargetKind::TCP && (t->host.empty() || t->port.empty())) std::abort();
    if (t->kind == penplot::TargetKind::PATH && t->path.empty()) std::abort();
  }
  // PRN and AUX lead where LPT1 and COM1 do unless mapped themselves.
  if (ports.find(0) != nullptr && ports.find(3) == nullptr) std::abort();
  if (ports.find(4) != nullptr && ports.find(8) == nullptr) std::abort();
  return 0;
}
