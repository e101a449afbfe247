// GetPP: the paged list of the library's devices, and loading the one chosen.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "install/console_output.h"
#include "install/device_list.h"
#include "install/driver_library.h"
#include "install/driver_memory.h"
#include "install/load_driver.h"
#include "install/messages.h"
#include "install/program_flags.h"
#include "install/question.h"
#include "install/run_install.h"
#include "install/screen.h"
#include "install/screen_top.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/text_screen.h"

namespace install {

namespace {

constexpr int PAGE = 30;    // devices on a page
constexpr int COLUMN = 15;  // devices in one column of it
constexpr int LIST_ROW = 5;

const char gpp1[] = "Esc  Abort installation and return to DOS";
const char gpp2[] = "Esc  Return to previous menu";

// The image in the module buffer before a device is chosen, so that a module
// the library cannot give whole leaves the configuration the user had.
class SavedImage {
 public:
  SavedImage() {
    if (driver == nullptr) return;
    held_ = drvlen > DRVDATA_SIZE ? drvlen : DRVDATA_SIZE;
    bytes_.reset(new (std::nothrow) uint8_t[held_]);
    if (!bytes_) fatal("Insufficient memory for driver");
    std::memcpy(bytes_.get(), driver, held_);
    length_ = drvlen;
    size_ = driversize;
  }

  void restore() const {
    if (!bytes_) {
      drvmem.reset();
      driver = nullptr;
      drvlen = 0;
      driversize = 0;
      return;
    }
    GetDrvMem(length_);
    std::memcpy(driver, bytes_.get(), held_);
    driversize = size_;
  }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  unsigned held_ = 0;
  unsigned length_ = 0;
  unsigned size_ = 0;
};

void draw_page(int start) {
  NewScreen();
  for (int i = start; i < ndrv && i < start + PAGE; ++i) {
    locate(LIST_ROW + i % COLUMN, ((i / COLUMN) % 2) * 40);
    con_printf("%3d. %s", i + 1, drv[i]->name());
  }
  locate(21, 0);
  if (start > 0)
    con_puts("  P  Show previous screen");
  else
    con_puts(!(flags & FLAG_LOADED) && (flags & FLAG_DIRECT) ? gpp1 : gpp2);
  if (start + PAGE < ndrv) {
    locate(22, 0);
    con_puts("  N  Show next screen");
  }
}

// Loads device `number` of the list. False when its module could not be
// read whole: the image before is back and the user has been told.
bool choose(int number) {
  SavedImage before;
  int subdrv = 0;
  // A module without its signature is configured like any other; one the
  // library cannot give whole must not have its routine run.
  if (!ReadDriver(number - 1, subdrv)) {
    before.restore();
    error("\a\r\nError reading %s", LibrarySpec());
    return false;
  }
  RunInstall(subdrv);
  flags |= FLAG_LOADED | FLAG_CHANGED;
  return true;
}

}  // namespace

int GetPP() {
  int start = 0;
  const char* defans = "N";
  for (;;) {
    draw_page(start);
    bool later = start > 0;
    bool more = start + PAGE < ndrv;
    int last = more ? start + PAGE : ndrv;
    if (!later) defans = "N";
    if (!more) defans = "P";
    std::string prompt = platform::crt_format("Enter option (%s%s or %d to %d):", later ? "P," : "Esc,",
                                              more ? "N," : "", start + 1, last);
    for (;;) {
      locate(platform::SCREEN_ROWS - 1, 0);
      if (cq(prompt.c_str(), defans, 3) == -1) return -1;
      char first = work[0];
      if ((first == 'p' || first == 'P') && later) {
        start -= PAGE;
        break;
      }
      if ((first == 'n' || first == 'N') && more) {
        start += PAGE;
        break;
      }
      int16_t number = 0;
      if (platform::crt_scan_int(work, &number) && number >= start + 1 && number <= last) {
        if (choose(number)) return 1;
        break;
      }
      con_putc('\a');
    }
  }
}

}  // namespace install
