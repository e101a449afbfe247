/*
 * Turns the names, handles and BIOS port numbers a module uses into host outputs, and decides at
 * the end which of them are kept. open and bios_port both go through open_into, which asks watch_
 * for leave, lets open_target choose the destination and fills the slot only on success. A file
 * the module closes waits in closed_files_ until close_all commits or drops it. Failures leave
 * their text in problem_, where a later one replaces it.
 */
#include "penplot/device/device_outputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include "penplot/lettering/ascii_case.h"
#include "penplot/device/output_name.h"
#include "platform/pc/dos_names.h"

namespace penplot {

namespace {

// NUL and CON were devices in every folder, with any extension after them.
bool names_dos_device(const std::string& name, std::string_view device) {
  // Only the part before the first dot counts, less one colon at its end: NUL.TXT and con: both
  // match.
  std::string base = ascii_lower(name.substr(0, name.find('.')));
  if (!base.empty() && base.back() == ':') base.pop_back();
  return base == ascii_lower(device);
}

}  // namespace

// Device and inode identify the file, so another path or a link to it is recognised too. A pipe on
// standard input gives false.
bool own_file_of(const std::string& name, OwnFile* file) {
  struct stat st;
  if (name == "-") {
    if (fstat(STDIN_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  } else {
    std::string path = platform::dos_resolve_path(name);
    if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  }
  *file = {st.st_dev, st.st_ino};
  return true;
}

DeviceOutputs::~DeviceOutputs() {
  watch_.on_tick(nullptr);
  watch_.on_note(nullptr);
  close_all(false);
}

bool DeviceOutputs::is_own_file(const std::string& name) const {
  // The name is tried as given and as resolved; a file that does not exist yet cannot match.
  for (const std::string& path : {name, platform::dos_resolve_path(name)}) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) continue;
    for (const OwnFile& f : own_files_)
      if (f.dev == st.st_dev && f.ino == st.st_ino) return true;
  }
  return false;
}

bool DeviceOutputs::open_target(PortOutput* out, const std::string& name, int index, bool serial, int baud_index,
                                std::string* why) {
  if (index >= 0) {
    const PortTarget* target = ports_.find(index);
    if (target == nullptr) {
      output_is_mapped(name, ports_, why);
      *why = name + ", but " + *why;
      return false;
    }
    if (target->kind == TargetKind::PATH && is_own_file(target->path)) {
      *why = name + " (" + target->text + "), " + OWN_FILE_WHY;
      return false;
    }
    if (out->open_device(*target, serial || is_serial_device(index), baud_index, why)) return true;
    *why = name + " (" + target->text + "): " + *why;
    return false;
  }
  if (name == "-" && name == allowed_) {
    PortTarget standard_output;
    standard_output.kind = TargetKind::STDOUT;
    return out->open_device(standard_output, false, baud_index, why);
  }
  if (names_dos_device(name, "NUL")) {
    out->open_discard();
    return true;
  }
  if (names_dos_device(name, "CON")) {
    *why = name + ", the console, which penplot gives no module as an output";
    return false;
  }
  if (name.find_first_of("*?") != std::string::npos) {
    *why = name + ", a name with wildcards, which names no one file";
    return false;
  }
  // The allowed name may carry a path, yet it still has to pass the own-file test below.
  if (name != allowed_ && name.find_first_of("/\\:") != std::string::npos) {
    // Module code is not the user's: a path it makes up itself could
    // replace any file the user may write.
    *why = name + ", a file outside the current folder";
    return false;
  }
  if (is_own_file(name)) {
    *why = name + ", " + OWN_FILE_WHY;
    return false;
  }
  return out->open_file(name, why);
}

bool DeviceOutputs::open_into(Slot* slot, const std::string& name, bool serial_bios, int baud_index) {
  std::string why;
  // count_open comes before anything is opened, so a refusal here creates no output.
  if (!watch_.count_open(&why)) {
    problem_ = why;
    return false;
  }
  const int index = dos_device_index(name);
  const std::string shown = index >= 0 ? std::string(DOS_DEVICE_NAMES[static_cast<std::size_t>(index)]) : name;
  auto out = std::make_unique<PortOutput>(&watch_, shown);
  if (!open_target(out.get(), name, index, serial_bios, baud_index, &why)) {
    problem_ = "it opened " + why;
    // Only the first refusal is kept, and it is found by its text: a message about an own file
    // must contain OWN_FILE_WHY.
    if (own_file_problem_.empty() && why.find(OWN_FILE_WHY) != std::string::npos) own_file_problem_ = problem_;
    return false;
  }
  slot->out = std::move(out);
  slot->name = shown;
  slot->device = index >= 0;
  if (opened_.find(slot->name) == std::string::npos) opened_ += (opened_.empty() ? "" : ", ") + slot->name;
  return true;
}

// Handles run from 5 to 19, lowest free first, so 15 can be open at once. A failed open ends the
// search; the slot stays free for the next call.
int DeviceOutputs::open(const std::string& name, uint16_t* code) {
  for (int h = FIRST_FILE_HANDLE; h < MAX_HANDLES; ++h) {
    Slot& slot = handles_[static_cast<std::size_t>(h)];
    if (slot.out) continue;
    if (open_into(&slot, name, false, baud_index_)) return h;
    *code = dos_device_index(name) >= 0 ? DOS_FILE_NOT_FOUND : DOS_ACCESS_DENIED;
    return -1;
  }
  problem_ = "it opened more than " + std::to_string(MAX_HANDLES - FIRST_FILE_HANDLE) + " outputs at once";
  *code = DOS_TOO_MANY_OPEN;
  return -1;
}

PortOutput* DeviceOutputs::handle(int h) {
  if (h >= FIRST_FILE_HANDLE && h < MAX_HANDLES && handles_[static_cast<std::size_t>(h)].out)
    return handles_[static_cast<std::size_t>(h)].out.get();
  problem_ = "it wrote to handle " + std::to_string(h) + ", which it had not opened";
  return nullptr;
}

bool DeviceOutputs::is_device(int h) const {
  return h >= FIRST_FILE_HANDLE && h < MAX_HANDLES && handles_[static_cast<std::size_t>(h)].device;
}

bool DeviceOutputs::end_slot(Slot* slot, bool keep) {
  if (!slot->out) return true;
  // The count is taken before the output goes, so bytes_sent() does not fall when a slot ends.
  sent_before_ += slot->out->bytes_sent();
  bool ok = true;
  if (keep) {
    std::string why;
    ok = slot->out->close(&why);
    if (!ok) problem_ = slot->name + ": " + why;
  } else {
    slot->out->abandon();
  }
  slot->out.reset();
  return ok;
}

bool DeviceOutputs::close(int h) {
  if (h < FIRST_FILE_HANDLE || h >= MAX_HANDLES || !handles_[static_cast<std::size_t>(h)].out) {
    problem_ = "it closed handle " + std::to_string(h) + ", which it had not opened";
    return false;
  }
  Slot& slot = handles_[static_cast<std::size_t>(h)];
  if (slot.out->is_file()) {
    // A file replaces the old one only once the whole plot went well: term
    // closes it also after a failure or a stop.
    closed_files_.push_back(std::move(slot));
    // A fresh Slot clears the name and the device mark, and the handle can be given out again.
    slot = Slot();
    return true;
  }
  return end_slot(&slot, true);
}

PortOutput* DeviceOutputs::bios_port(int number, bool serial, int baud_index) {
  const int lpts = 3, coms = 4;
  if (number < 0 || number >= (serial ? coms : lpts)) {
    problem_ = std::string("it drove ") + (serial ? "COM" : "LPT") + std::to_string(number + 1) +
               " through the BIOS, a port this PC has not got";
    return nullptr;
  }
  // LPT1 to LPT3 take slots 0 to 2 and COM1 to COM4 slots 3 to 6: serial number 1 is COM2 in slot
  // 4. An open port is returned as it is, so baud_index matters only at the first use.
  Slot& slot = bios_[static_cast<std::size_t>(serial ? lpts + number : number)];
  if (slot.out) return slot.out.get();
  if (baud_index < 0) baud_index = baud_index_;
  const std::string name = (serial ? "COM" : "LPT") + std::to_string(number + 1);
  return open_into(&slot, name, serial, baud_index) ? slot.out.get() : nullptr;
}

uint64_t DeviceOutputs::bytes_open() const {
  uint64_t n = 0;
  for (const Slot& s : handles_)
    if (s.out) n += s.out->bytes_sent();
  for (const Slot& s : bios_)
    if (s.out) n += s.out->bytes_sent();
  // Closed files have not passed through end_slot yet, so sent_before_ lacks their bytes.
  for (const Slot& s : closed_files_) n += s.out->bytes_sent();
  return n;
}

bool DeviceOutputs::close_all(bool keep) {
  bool ok = true;
  // end_slot stands before && ok so that every slot is ended even after a failure. These go first:
  // if one fails, the files closed earlier are dropped, not renamed into place.
  for (Slot& s : handles_) ok = end_slot(&s, keep) && ok;
  for (Slot& s : bios_) ok = end_slot(&s, keep) && ok;
  // A failed commit of one file keeps the others from replacing theirs.
  for (Slot& s : closed_files_) ok = end_slot(&s, keep && ok) && ok;
  closed_files_.clear();
  return ok;
}

}  // namespace penplot
