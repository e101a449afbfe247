#include "install/console_output.h"

#include <string>

#include "install/console_host.h"
#include "platform/pc/crt_format.h"

namespace install {

void con_putc(int ch) {
  if (con_put_silent(ch)) con().beep();
}

bool con_put_silent(int ch) { return con().screen().console_put(static_cast<uint8_t>(ch)); }

void con_puts(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) con_putc(static_cast<unsigned char>(*p));
}

void con_vprintf(const char* fmt, va_list args) {
  std::string text = platform::crt_vformat(fmt, args);
  // A formatted NUL is written like any other byte, as the run-time did.
  for (char c : text) con_putc(static_cast<unsigned char>(c));
}

void con_printf(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  con_vprintf(fmt, args);
  va_end(args);
}

}  // namespace install
