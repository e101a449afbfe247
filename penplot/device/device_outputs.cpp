#include "penplot/device/device_outputs.h"

#include "penplot/device/output_name.h"

namespace penplot {

bool DeviceOutputs::open_into(Slot* slot, const std::string& name, bool serial_bios, int baud_index) {
  int index = dos_device_index(name);
  auto out = std::make_unique<PortOutput>();
  std::string why;
  bool ok = false;
  if (index >= 0) {
    const PortTarget* target = ports_.find(index);
    if (target == nullptr) {
      output_is_mapped(name, ports_, &why);
      problem_ = "it opened " + name + ", but " + why;
      return false;
    }
    ok = out->open_device(*target, serial_bios || is_serial_device(index), baud_index, &why);
    if (!ok) why = name + " (" + target->text + "): " + why;
  } else if (name != allowed_ && name.find_first_of("/\\:") != std::string::npos) {
    // Module code is not the user's: a path it makes up itself could
    // replace any file the user may write.
    problem_ = "it opened " + name + ", a file outside the current folder";
    return false;
  } else {
    ok = out->open_file(name, &why);
  }
  if (!ok) {
    problem_ = "it opened " + why;
    return false;
  }
  slot->out = std::move(out);
  slot->name = index >= 0 ? std::string(DOS_DEVICE_NAMES[static_cast<std::size_t>(index)]) : name;
  slot->device = index >= 0;
  if (opened_.find(slot->name) == std::string::npos) opened_ += (opened_.empty() ? "" : ", ") + slot->name;
  return true;
}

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
  // Kept open until the plot's end, which decides: term closes what init
  // opened also after a failure or a stop, and a file closed then must not
  // replace the old one.
  closed_.push_back(std::move(handles_[static_cast<std::size_t>(h)]));
  handles_[static_cast<std::size_t>(h)] = Slot{};
  return true;
}

PortOutput* DeviceOutputs::bios_port(int number, bool serial, int baud_index) {
  const int lpts = 3, coms = 4;
  if (number < 0 || number >= (serial ? coms : lpts)) {
    problem_ = std::string("it drove ") + (serial ? "COM" : "LPT") + std::to_string(number + 1) +
               " through the BIOS, a port this PC has not got";
    return nullptr;
  }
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
  for (const Slot& s : closed_)
    if (s.out) n += s.out->bytes_sent();
  return n;
}

bool DeviceOutputs::close_all(bool keep) {
  bool ok = true;
  for (Slot& s : closed_) ok = end_slot(&s, keep) && ok;
  closed_.clear();
  for (Slot& s : handles_) ok = end_slot(&s, keep) && ok;
  for (Slot& s : bios_) ok = end_slot(&s, keep) && ok;
  return ok;
}

}  // namespace penplot
