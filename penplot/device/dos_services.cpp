// INT 21h for a plotting module: console output, the DOS version, memory,
// and handles for its output.
#include <string>
#include <vector>

#include "drivers/runtime/console_output.h"
#include "penplot/device/module_services.h"
#include "platform/pc/beep_pacing.h"

namespace penplot {

using drivers::runtime::CARRY_FLAG;
using drivers::runtime::linear;

namespace {

constexpr uint16_t DOS_NO_MEMORY = 8;
constexpr uint16_t DOS_BAD_BLOCK = 9;
// The longest name a module may open: the host's own limit for a file's
// name (a name the user gave penplot may be that long).
constexpr std::size_t MAX_NAME = 255;
constexpr uint16_t DOS_PATH_NOT_FOUND = 3;
// What 44h 00h tells of a character device (bit 7) that is not at its end
// (bit 6), and of a file on the current drive, C.
constexpr uint16_t INFO_DEVICE = 0x80C0;
constexpr uint16_t INFO_FILE = 0x0002;

Served fail(Registers& r, uint16_t code) {
  r.set(Reg::AX, code);
  r.set_flag(CARRY_FLAG, true);
  return Served::SERVED;
}

Served ok(Registers& r) {
  r.set_flag(CARRY_FLAG, false);
  return Served::SERVED;
}

Served open_named(ModuleServices& s, Registers& r) {
  auto name = r.read_text(r.ds_dx(), 0, MAX_NAME + 1);
  if (!name) {
    // A name that runs on past the PC's memory is a bad access; one that
    // is only too long is refused as DOS refuses it.
    uint8_t probe[MAX_NAME + 1];
    if (!r.read(r.ds_dx(), probe, sizeof probe)) return Served::BAD_ACCESS;
    s.outputs.note("it opened a name of more than " + std::to_string(MAX_NAME) + " characters");
    return fail(r, DOS_PATH_NOT_FOUND);
  }
  uint16_t code = 0;
  int h = s.outputs.open(*name, &code);
  if (h < 0) return fail(r, code);
  r.set(Reg::AX, static_cast<uint16_t>(h));
  return ok(r);
}

Served write_handle(ModuleServices& s, Registers& r) {
  const int h = r.get(Reg::BX);
  const uint16_t n = r.get(Reg::CX);
  std::vector<uint8_t> bytes(n);
  if (!r.read(r.ds_dx(), bytes.data(), n)) return Served::BAD_ACCESS;
  if (h == 1 || h == 2) {  // the console
    s.console(std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
    r.set(Reg::AX, n);
    return ok(r);
  }
  PortOutput* out = s.outputs.handle(h);
  if (out == nullptr) return fail(r, DOS_INVALID_HANDLE);
  if (!s.may_write(n)) return fail(r, DOS_WRITE_FAULT);
  std::string why;
  if (!out->write(bytes.data(), n, &why)) {
    s.outputs.note("a write to its output failed: " + why);
    s.wrote(false);
    return fail(r, DOS_WRITE_FAULT);
  }
  s.wrote(true);
  if (s.sent) s.sent();
  r.set(Reg::AX, n);
  return ok(r);
}

}  // namespace

bool ModuleServices::may_write(std::size_t n) {
  if (call_bytes + n > max_call_bytes) {
    outputs.note("it wrote more than " + std::to_string(max_call_bytes) + " bytes in one call");
    return false;
  }
  call_bytes += n;
  return true;
}

void ModuleServices::wrote(bool ok) {
  if (ok) retries_left = retries;
}

void add_dos_services(ServiceTable& table, ModuleServices& s) {
  // A module's console text goes to standard error, with no bell to wait for.
  drivers::runtime::add_console_output_services(table, {[&s](std::string_view text) {
                                                           s.console(text);
                                                           return false;
                                                         },
                                                         platform::steady_clock_ns});
  table.add(0x21, 0x30, Waits::NO, [](Registers& r) {
    r.set(Reg::AX, 0x1E03);  // DOS 3.30
    r.set(Reg::BX, 0);
    r.set(Reg::CX, 0);
    return Served::SERVED;
  });
  table.add(0x21, 0x3C, Waits::YES, [&s](Registers& r) { return open_named(s, r); });
  table.add(0x21, 0x3D, Waits::YES, [&s](Registers& r) {
    // Read-only access is of no use to an output.
    if ((r.al() & 0x03) == 0) return fail(r, DOS_ACCESS_DENIED);
    return open_named(s, r);
  });
  table.add(0x21, 0x3E, Waits::YES, [&s](Registers& r) {
    return s.outputs.close(r.get(Reg::BX)) ? ok(r) : fail(r, DOS_INVALID_HANDLE);
  });
  table.add(0x21, 0x40, Waits::YES, [&s](Registers& r) { return write_handle(s, r); });
  table.add(0x21, 0x44, Waits::NO, [&s](Registers& r) {
    if (r.al() != 0x00) return Served::UNSUPPORTED;
    const int h = r.get(Reg::BX);
    if (h <= 2) {
      r.set(Reg::DX, 0x80D3);  // the console
      return ok(r);
    }
    if (!s.outputs.is_open(h)) return fail(r, DOS_INVALID_HANDLE);
    r.set(Reg::DX, s.outputs.is_device(h) ? INFO_DEVICE : INFO_FILE);
    return ok(r);
  });
  table.add(0x21, 0x48, Waits::NO, [&s](Registers& r) {
    uint16_t largest = 0;
    uint16_t seg = s.memory.allocate(r.get(Reg::BX), &largest);
    if (seg == 0) {
      r.set(Reg::BX, largest);
      return fail(r, DOS_NO_MEMORY);
    }
    r.set(Reg::AX, seg);
    return ok(r);
  });
  table.add(0x21, 0x49, Waits::NO, [&s](Registers& r) {
    return s.memory.free(r.get(Reg::ES)) ? ok(r) : fail(r, DOS_BAD_BLOCK);
  });
  table.add(0x21, 0x4A, Waits::NO, [&s](Registers& r) {
    uint16_t largest = 0;
    if (s.memory.resize(r.get(Reg::ES), r.get(Reg::BX), &largest)) return ok(r);
    if (largest == 0) return fail(r, DOS_BAD_BLOCK);
    r.set(Reg::BX, largest);
    return fail(r, DOS_NO_MEMORY);
  });
}

}  // namespace penplot
