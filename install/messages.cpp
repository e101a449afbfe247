/*
 * Prints messages on the console, then either waits for a key or throws ProgramExit, which unwinds
 * to main and becomes the exit status.
 */
#include "install/messages.h"

#include <cstdarg>
#include <cstring>

#include "install/console_output.h"
#include "install/keyboard.h"
#include "platform/pc/host.h"

namespace install {

int error(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  con_vprintf(fmt, args);
  va_end(args);
  // The format is tested, not the finished text, so a newline that comes in through an argument
  // still gets the period.
  size_t length = std::strlen(fmt);
  if (length == 0 || fmt[length - 1] != '\n') con_puts(".  ");
  con_puts("Press any key to continue...");
  inkey();
  return 0;
}

void fatal(const char* fmt, ...) {
  if (fmt[0] == '\0') {
    con_puts("\r\n\nNormal Termination\r\n");
    throw platform::ProgramExit{0};
  }
  if (fmt[0] == '\1') {
    con_puts("\r\nInstallation aborted\r\n");
    throw platform::ProgramExit{1};
  }
  con_puts("\r\nFatal error - ");
  va_list args;
  va_start(args, fmt);
  con_vprintf(fmt, args);
  va_end(args);
  con_puts("\r\n");
  throw platform::ProgramExit{1};
}

}  // namespace install
