// ShowPP: the "Current Configuration" box over the printer/plotter menu and
// the save question.
#include <cstring>
#include <string>

#include "install/console_output.h"
#include "install/driver_memory.h"
#include "install/output_screens.h"
#include "install/status_box.h"
#include "platform/pc/crt_format.h"

namespace install {

namespace {

// The box in code page 437: double lines, 51 columns.
#define VT "\xBA"
#define HZ6 "\xCD\xCD\xCD\xCD\xCD\xCD"
const char box_top[] = "\xC9" HZ6 HZ6 "\xCD\xCD Current Configuration " HZ6 HZ6 "\xBB\r\n";
const char box_blank[] = VT "                                                 " VT "\r\n";
const char box_printer[] = VT " Printer/Plotter: %-30.30s " VT "\r\n";
const char box_port[] = VT "     Output port: %-30.30s " VT "\r\n";
const char box_baud[] = VT "       Baud rate: %-30.30s " VT "\r\n";
const char box_size[] = VT "       Plot size: %-30.30s " VT "\r\n";
const char box_pens[] = VT "    Pen velocity: %-3.3s    Number of pens: %-7.7s " VT "\r\n";
const char box_velocity[] = VT "    Pen velocity: %-30.30s " VT "\r\n";
const char box_rotation[] = VT "   Plot rotation: %-30.30s " VT "\r\n";
const char box_bottom[] = "\xC8" HZ6 HZ6 HZ6 HZ6 HZ6 HZ6 HZ6 HZ6 "\xCD\xBC\r\n";
#undef HZ6
#undef VT

std::string output_port(const drvdata& d) {
  const char* device = d.device();
  unsigned char first = static_cast<unsigned char>(device[0]);
  if (first <= 5) return devstr[first];
  // The field need not hold its NUL when it came from a file.
  const void* nul = std::memchr(device, 0, DEVICE_LEN);
  return std::string(device, nul ? static_cast<const char*>(nul) - device : DEVICE_LEN);
}

// Only a serial line has a rate. An index past the table, which no screen
// stores, shows as no rate rather than as a number read from beyond it.
std::string baud_rate(const drvdata& d) {
  unsigned char first = static_cast<unsigned char>(d.device()[0]);
  int baud = d.baud();
  if ((first != 3 && first != 4) || baud < 0 || baud > 7) return "N/A";
  return std::to_string(baudtab[baud]);
}

}  // namespace

void ShowPP() {
  drvdata d = dd();
  std::string model(d.model_text());
  std::string port = output_port(d);
  std::string baud = baud_rate(d);
  std::string size = platform::crt_format("%.3lf x %.3lf", static_cast<double>(d.xwid()),
                                          static_cast<double>(d.ywid()));
  std::string velocity = d.minvel() == d.maxvel() ? "N/A" : std::to_string(d.penvel());
  const char* rotation = (d.flags() & DF_ROTATE) ? "Yes" : "No";

  con_puts(box_top);
  con_puts(box_blank);
  con_printf(box_printer, model.c_str());
  con_printf(box_port, port.c_str());
  con_printf(box_baud, baud.c_str());
  con_printf(box_size, size.c_str());
  if (d.flags() & DF_PENS)
    con_printf(box_pens, velocity.c_str(), std::to_string(d.npens()).c_str());
  else
    con_printf(box_velocity, velocity.c_str());
  con_printf(box_rotation, rotation);
  con_puts(box_bottom);
}

}  // namespace install
