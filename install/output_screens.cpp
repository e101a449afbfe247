// GetPort and GetBaud: where the plotting program sends its output, and at
// what speed a serial line runs.
#include <cstring>

#include "install/console_output.h"
#include "install/driver_memory.h"
#include "install/messages.h"
#include "install/output_screens.h"
#include "install/program_flags.h"
#include "install/question.h"
#include "install/screen_top.h"
#include "platform/pc/dos_write_check.h"

namespace install {

// Indexed by the device field's first byte, which GetPort stores as option - 1: option 4 stores 3,
// COM1.
const char* const devstr[6] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "filename.OUT"};
const int baudtab[8] = {110, 150, 300, 600, 1200, 2400, 4800, 9600};

namespace {

const char gpo1[] =
    "1.   Send output to LPT1\r\n"
    "2.   Send output to LPT2\r\n"
    "3.   Send output to LPT3\r\n"
    "4.   Send output to COM1\r\n"
    "5.   Send output to COM2\r\n"
    "6.   Send output to xxx.OUT where xxx is the name of the input file\r\n"
    "7.   Send output through DOS (LPT1,LPT2,COM1,COM2, or filename)\r\n"
    "Esc  Return to previous menu\r\n\n";

const char gba1[] =
    "1.    110 Baud\r\n"
    "2.    150 Baud\r\n"
    "3.    300 Baud\r\n"
    "4.    600 Baud\r\n"
    "5.   1200 Baud\r\n"
    "6.   2400 Baud\r\n"
    "7.   4800 Baud\r\n"
    "8.   9600 Baud\r\n"
    "Esc  Return to previous menu\r\n\n";

constexpr int FILENAME_WIDTH = 60;
static_assert(FILENAME_WIDTH < DEVICE_LEN, "a typed name and its NUL fit the device field");

}  // namespace

// Esc at the menu or at the filename question leaves the device field and flags as they were; a
// name that cannot be opened brings the menu back.
void GetPort() {
  for (;;) {
    NewScreen();
    con_puts(gpo1);
    char* device = dd().device();
    unsigned char first = static_cast<unsigned char>(device[0]);
    // A first byte of 0 to 5 offers options 1 to 6 as the default. Anything larger begins a typed
    // name, such as 'L' (76) of "LPT1", and offers 7.
    int option = getopt(first <= 5 ? first + 1 : 7, 1, 7);
    if (option == -1) return;
    if (option <= 6) {
      // Only the first byte: a name typed earlier stays behind it.
      device[0] = static_cast<char>(option - 1);
      flags |= FLAG_CHANGED;
      return;
    }
    con_puts("\r\n\n");
    if (cq("Enter filename:", "LPT1", FILENAME_WIDTH) == -1) return;
    // Tried before the copy, so a refused name never replaces the stored device.
    if (!platform::dos_can_open_for_writing(work)) {
      error("\a\r\nUnable to open %s", work);
      continue;
    }
    // The NUL is copied too, which ends a short name before the remains of a longer one.
    std::memcpy(device, work, std::strlen(work) + 1);
    flags |= FLAG_CHANGED;
    return;
  }
}

void GetBaud() {
  NewScreen();
  con_puts(gba1);
  // The stored index counts from 0 and the menu from 1: index 7 (9600) offers option 8.
  int option = getopt(dd().baud() + 1, 1, 8);
  if (option == -1) return;
  dd().set_baud(option - 1);
  flags |= FLAG_CHANGED;
}

}  // namespace install
