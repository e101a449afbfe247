// GetVel and GetRot: pen velocity and number of pens, and plot rotation.
#include <string>

#include "install/driver_memory.h"
#include "install/messages.h"
#include "install/pen_screens.h"
#include "install/program_flags.h"
#include "install/question.h"
#include "install/screen_top.h"
#include "platform/pc/crt_format.h"

namespace install {

namespace {

// The answer in work as a whole number from low to high.
bool answer_in(int low, int high, int* value) {
  // On failure *value stays untouched, so callers use it only after true. Both bounds are
  // accepted: for 1 to 1000, 1000 passes and 1001 fails.
  int16_t number = 0;
  if (!platform::crt_scan_int(work, &number) || number < low || number > high) return false;
  *value = number;
  return true;
}

// Esc or a bad count leaves the module's pen count as it was.
void ask_pens() {
  std::string defans = platform::crt_format("%d", dd().npens());
  if (cq("Enter number of pens:", defans.c_str(), 6) == -1) return;
  int pens = 0;
  if (!answer_in(1, 1000, &pens)) {
    error("\a\r\nInvalid number of pens");
    return;
  }
  dd().set_npens(pens);
  flags |= FLAG_CHANGED;
}

}  // namespace

void GetVel() {
  NewScreen();
  drvdata d = dd();
  bool pens = (d.flags() & DF_PENS) != 0;
  // Equal limits leave no velocity to choose, so the screen goes straight to the pen count, or
  // refuses when the device has no pens flag either.
  if (d.minvel() == d.maxvel()) {
    if (!pens) {
      // The closing newline keeps error from adding its period.
      error("\aFeature not supported on current device.\r\n");
      return;
    }
    ask_pens();
    return;
  }
  std::string prompt = platform::crt_format("Enter pen velocity (%d to %d):", d.minvel(), d.maxvel());
  std::string defans = platform::crt_format("%d", d.penvel());
  if (cq(prompt.c_str(), defans.c_str(), 6) == -1) return;
  int velocity = 0;
  if (!answer_in(d.minvel(), d.maxvel(), &velocity)) {
    error("\a\r\nInvalid velocity");
    return;
  }
  d.set_penvel(velocity);
  flags |= FLAG_CHANGED;
  // The velocity is already stored and marked changed here, so Esc or an invalid pen count does
  // not undo it.
  if (pens) ask_pens();
}

void GetRot() {
  NewScreen();
  drvdata d = dd();
  bool rotated = (d.flags() & DF_ROTATE) != 0;
  if (cq("Rotate all plots 90 degrees counter-clockwise?:", rotated ? "Yes" : "No", 3) == -1) return;
  // Only the first letter decides, in either case: "y" and "Yes" are equal.
  char answer = work[0];
  if (answer == 'y' || answer == 'Y') {
    d.set_flags(d.flags() | DF_ROTATE);
  } else if (answer == 'n' || answer == 'N') {
    // Clears the rotation bit alone; the other flags, DF_PENS among them, keep their values.
    d.set_flags(d.flags() & ~DF_ROTATE);
  } else {
    error("\a\r\nAnswer Yes or No");
    return;
  }
  flags |= FLAG_CHANGED;
}

}  // namespace install
