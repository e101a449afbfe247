#include "install/program_flow.h"

#include <sys/stat.h>

#include <cstring>

#include "install/banner.h"
#include "install/config_file.h"
#include "install/console_output.h"
#include "install/device_list.h"
#include "install/driver_library.h"
#include "install/driver_memory.h"
#include "install/messages.h"
#include "install/output_screens.h"
#include "install/pen_screens.h"
#include "install/plot_size_screens.h"
#include "install/program_flags.h"
#include "install/program_path.h"
#include "install/question.h"
#include "install/screen_top.h"
#include "install/status_box.h"

namespace install {

const char mm1[] =
    "\r\nYou may install any of the devices in the following menu.  Select\r\n"
    "a device to install by entering the corresponding number from the\r\n"
    "menu.  After selecting a device, the current configuration will be\r\n"
    "displayed.  You may then change any or all of the displayed options.\r\n\n\n";
const char mm2[] =
    "1.   Change Printer or Plotter configuration\r\n"
    "2.   Change Graphics screen configuration\r\n"
    "3.   Change Locator configuration\r\n"
    "4.   Change Digitizer configuration\r\n"
    "Esc  Exit INSTALL and return to DOS\r\n\n";

#define IPP_ITEMS_1_TO_4                    \
  "\r\n1.   Change Printer or Plotter\r\n"    \
  "2.   Change Output port or disk file\r\n" \
  "3.   Change Baud rate\r\n"                \
  "4.   Change Plot size\r\n"
const char ipp1[] = IPP_ITEMS_1_TO_4 "5.   Change Pen velocity\r\n6.   Change Plot rotation\r\n";
const char ipp1b[] = IPP_ITEMS_1_TO_4 "5.   Change Pen parameters\r\n6.   Change Plot rotation\r\n";
#undef IPP_ITEMS_1_TO_4
const char ipp2[] = "Esc  Return to previous menu\r\n\n";
const char ipp3[] = "Esc  Exit INSTALL\r\n\n";

namespace {

// The old program skipped every argument beginning with '/' or '-' as a
// switch. On the host every absolute name begins with '/' as well, so one
// that holds a further '/', or that names an existing file, is a
// configuration name; any other keeps its old meaning.
bool is_switch(const char* arg) {
  if (arg[0] == '-') return true;
  if (arg[0] != '/') return false;
  if (std::strchr(arg + 1, '/') != nullptr) return false;
  struct stat st;
  return ::stat(arg, &st) != 0;
}

bool is_menu_switch(const char* arg) {
  return arg[0] == '/' && (arg[1] == 'c' || arg[1] == 'C') && arg[2] == '\0' && is_switch(arg);
}

// Each run starts from the program's initial state, so that the flow can be
// run more than once in one process (the tests do).
void initial_state() {
  flags = 0;
  std::strcpy(cnfname, "INSTALL.CNF");
  std::memcpy(cpr, cpr_initial, sizeof cpr);
}

}  // namespace

void instpp() {
  if (!(flags & FLAG_LOADED) && GetPP() == -1) return;
  for (;;) {
    NewScreen();
    ShowPP();
    con_puts(dd().flags() & DF_PENS ? ipp1b : ipp1);
    con_puts(flags & FLAG_DIRECT ? ipp3 : ipp2);
    switch (getopt(1, 1, 6)) {
      case 1: GetPP(); break;
      case 2: GetPort(); break;
      case 3: GetBaud(); break;
      case 4: GetSize(); break;
      case 5: GetVel(); break;
      case 6: GetRot(); break;
      default:
        if (InstallPP() != -1) return;
        break;
    }
  }
}

void run_install_program(int argc, const char* const* argv, std::string_view program_dir) {
  initial_state();
  set_program_path(program_dir);
  std::strcpy(cnfpath, path);
  for (int i = 1; i < argc; ++i) {
    if (is_switch(argv[i])) continue;
    SetCnfName(argv[i]);
    break;
  }
  ReadLib();
  SortDevices();
  flags |= FLAG_DIRECT;
  if (argc > 1 && is_menu_switch(argv[1])) flags &= static_cast<uint16_t>(~FLAG_DIRECT);
  if (ReadPP() == 1) flags |= FLAG_LOADED;

  if (flags & FLAG_DIRECT) {
    instpp();
    fatal("");
  }
  for (;;) {
    NewScreen();
    con_puts(mm1);
    con_puts(mm2);
    int option = getopt(1, 1, 4);
    if (option == -1) fatal("");
    if (option == 1) instpp();
  }
}

}  // namespace install
