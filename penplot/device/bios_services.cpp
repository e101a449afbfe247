// INT 14h and 17h for a plotting module: the serial and printer ports as
// the BIOS drove them, a byte at a time, each port opened at its first use.
#include "penplot/device/module_services.h"
#include "penplot/device/plot_break.h"

namespace penplot {

namespace {

// Line status: both transmit registers empty; modem status: carrier, data
// set ready, clear to send. A timeout is bit 7 of the line status.
constexpr uint16_t SERIAL_READY = 0x60B0;
constexpr uint8_t SERIAL_TIMEOUT = 0x80;
// Printer status: not busy, selected; a failure is an I/O error with a
// timeout.
constexpr uint8_t PRINTER_READY = 0x90;
constexpr uint8_t PRINTER_FAILED = 0x09;

bool send_byte(ModuleServices& s, PortOutput* out, uint8_t byte) {
  if (!s.may_write(1)) return false;
  std::string why;
  if (out->write(&byte, 1, &why)) {
    s.wrote(true);
    if (s.sent) s.sent();
    return true;
  }
  s.outputs.note("a byte to its port was not sent: " + why);
  s.wrote(false);
  return false;
}

}  // namespace

void add_bios_services(ServiceTable& table, ModuleServices& s) {
  // The port's baud from 00h's AL (bits 7 to 5: 110 up to 9600 baud, the
  // order of the block's own index), else the block's.
  table.add(0x14, 0x00, Waits::YES, [&s](Registers& r) {
    PortOutput* out = s.outputs.bios_port(r.get(Reg::DX), true, r.al() >> 5);
    r.set(Reg::AX, out != nullptr ? SERIAL_READY : static_cast<uint16_t>(SERIAL_TIMEOUT << 8));
    return Served::SERVED;
  });
  table.add(0x14, 0x01, Waits::YES, [&s](Registers& r) {
    PortOutput* out = s.outputs.bios_port(r.get(Reg::DX), true, -1);
    r.set_ah(out != nullptr && send_byte(s, out, r.al()) ? SERIAL_READY >> 8 : SERIAL_TIMEOUT);
    return Served::SERVED;
  });
  // Nothing comes back from a port the host only writes to.
  table.add(0x14, 0x02, Waits::NO, [](Registers& r) {
    r.set_ah(SERIAL_TIMEOUT);
    return Served::SERVED;
  });
  table.add(0x14, 0x03, Waits::NO, [&s](Registers& r) {
    PortOutput* out = s.outputs.bios_port(r.get(Reg::DX), true, -1);
    r.set(Reg::AX, out != nullptr ? SERIAL_READY : static_cast<uint16_t>(SERIAL_TIMEOUT << 8));
    return Served::SERVED;
  });
  table.add(0x17, 0x00, Waits::YES, [&s](Registers& r) {
    PortOutput* out = s.outputs.bios_port(r.get(Reg::DX), false, -1);
    r.set_ah(out != nullptr && send_byte(s, out, r.al()) ? PRINTER_READY : PRINTER_FAILED);
    return Served::SERVED;
  });
  for (uint8_t function : {uint8_t{0x01}, uint8_t{0x02}}) {
    table.add(0x17, function, Waits::YES, [&s](Registers& r) {
      r.set_ah(s.outputs.bios_port(r.get(Reg::DX), false, -1) != nullptr ? PRINTER_READY : PRINTER_FAILED);
      return Served::SERVED;
    });
  }
}

}  // namespace penplot
