/*
 * Turns NAME=TARGET assignments, from single strings or the lines of a ports file, into a table
 * with one target for each DOS device. The index from dos_device_index() ties the parts together:
 * assign() stores under it and find() looks up by it. read_file() passes its text to read_text(),
 * which gives each line to assign(), so what is read later replaces what was set earlier under the
 * same name.
 */
#include "penplot/device/port_map.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "penplot/lettering/ascii_case.h"

namespace penplot {

namespace {

bool ascii_iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ends_with_option(std::string_view text, std::string_view option) {
  return text.size() >= option.size() && ascii_iequals(text.substr(text.size() - option.size()), option);
}

}  // namespace

int dos_device_index(std::string_view name) {
  // DOS took a device name with a colon after it as well.
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  for (std::size_t i = 0; i < DOS_DEVICE_NAMES.size(); ++i)
    if (ascii_iequals(name, DOS_DEVICE_NAMES[i])) return static_cast<int>(i);
  return -1;
}

// The indexes follow the order of DOS_DEVICE_NAMES, where 4 to 7 are COM1 to COM4 and 8 is AUX; a
// change of that order must be made here and in PortMap::find() too.
bool is_serial_device(int index) {
  return index >= 4 && index <= 8;
}

bool parse_port_target(std::string_view text, PortTarget* target, std::string* error) {
  PortTarget t;
  t.text = std::string(text);
  static const struct {
    const char* option;
    FlowControl flow;
  } options[] = {{",xonxoff", FlowControl::XONXOFF}, {",none", FlowControl::NONE}, {",rtscts", FlowControl::HARDWARE}};
  // One option at most is taken off the end, in either case of letters: "/dev/ttyS0,XonXoff"
  // leaves the path "/dev/ttyS0" with XONXOFF. Any other ending stays part of the target.
  for (const auto& o : options) {
    if (ends_with_option(text, o.option)) {
      t.flow = o.flow;
      text.remove_suffix(std::string_view(o.option).size());
      break;
    }
  }
  if (text.empty()) {
    *error = "an empty target";
    return false;
  }
  if (text == "-") {
    t.kind = TargetKind::STDOUT;
  } else if (text.substr(0, 4) == "tcp:") {
    std::string_view rest = text.substr(4);
    // The last colon parts host and port, so "[::1]:9100" gives the host "::1" and the port
    // "9100".
    std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == rest.size()) {
      *error = "'" + t.text + "' wants tcp:HOST:PORT";
      return false;
    }
    std::string_view host = rest.substr(0, colon);
    // An IPv6 address is written in brackets, so that its colons stay its own.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    t.kind = TargetKind::TCP;
    t.host = std::string(host);
    t.port = std::string(rest.substr(colon + 1));
  } else {
    t.kind = TargetKind::PATH;
    t.path = std::string(text);
  }
  *target = std::move(t);
  return true;
}

bool PortMap::assign(std::string_view assignment, std::string* error) {
  std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) {
    *error = "'" + std::string(assignment) + "' wants NAME=TARGET";
    return false;
  }
  std::string_view name = trim(assignment.substr(0, eq));
  int index = dos_device_index(name);
  if (index < 0) {
    *error = "'" + std::string(name) + "' is none of LPT1 to LPT3, PRN, COM1 to COM4 and AUX";
    return false;
  }
  return parse_port_target(trim(assignment.substr(eq + 1)), &targets_[static_cast<std::size_t>(index)], error);
}

const PortTarget* PortMap::find(int index) const {
  if (index < 0 || index >= static_cast<int>(targets_.size())) return nullptr;
  const PortTarget* t = &targets_[static_cast<std::size_t>(index)];
  // The fallback is looked up at each call, not stored, so PRN follows a later change of LPT1
  // until it has a target of its own.
  if (t->kind == TargetKind::NONE && index == 3) t = &targets_[0];
  if (t->kind == TargetKind::NONE && index == 8) t = &targets_[4];
  return t->kind == TargetKind::NONE ? nullptr : t;
}

bool PortMap::read_file(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return read_text(text, path, error);
}

bool PortMap::read_text(std::string_view text, const std::string& name, std::string* error) {
  int number = 1;
  for (std::size_t start = 0; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = trim(text.substr(start, end - start));
    // A last line without a newline has end at text.size(), so start passes the size and the loop
    // ends. The number goes up in the loop's header, so skipped lines count too.
    start = end + 1;
    if (l.empty() || l.front() == '#') continue;
    std::string why;
    if (!assign(l, &why)) {
      *error = name + ":" + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}

std::string ports_file_path() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is passed over, as the XDG rules ask, and HOME is tried instead.
  if (xdg != nullptr && *xdg == '/') return std::string(xdg) + "/penplot/ports";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.config/penplot/ports";
  return "";
}

}  // namespace penplot
