// Console output as install writes it: straight to the screen, unbuffered,
// with the DOS teletype's control characters (\r column 0, \n one row down
// in the same column, \b one left, BEL rings and prints nothing) and the
// screen scrolling at the bottom row. Numbers are formatted as the old C
// run-time wrote them.
#pragma once
#include <cstdarg>

namespace install {

void con_putc(int ch);
// Writes ch as con_putc does but leaves the bell to the caller: true when ch
// is one.
bool con_put_silent(int ch);
void con_puts(const char* text);
void con_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void con_vprintf(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace install
