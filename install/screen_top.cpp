/*
 * Clears the screen, homes the cursor that cls leaves, prints cpr.
 */
#include "install/screen_top.h"

#include "install/banner.h"
#include "install/console_output.h"
#include "install/screen.h"

namespace install {

void NewScreen() {
  cls();
  locate(0, 0);
  con_puts(cpr);
}

}  // namespace install
